"""Where desktops and software centres find trijet, as installed or packaged under SHARE: the
desktop entry passes desktop-file-validate and runs trijet in a terminal, in Game and Simulation;
its icon is there; the AppStream metainfo passes appstreamcli validate (no network: its URLs are
not fetched), launches that entry and has a screenshot at an https URL."""
import configparser
import pathlib
import re
import subprocess

from checks import check

FILES = {"applications/trijet.desktop", "metainfo/trijet.metainfo.xml", "icons/hicolor/scalable/apps/trijet.svg"}


def check_desktop_files(share: pathlib.Path, where: str) -> None:
    entry = share / "applications/trijet.desktop"
    valid = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True, text=True)
    check(valid.returncode == 0 and not valid.stdout.strip(), f"{where}: desktop-file-validate passes",
          valid.stdout + valid.stderr)
    desktop = configparser.ConfigParser(interpolation=None)
    desktop.optionxform = str
    desktop.read(entry, encoding="utf-8")
    fields = desktop["Desktop Entry"] if desktop.has_section("Desktop Entry") else {}
    check(fields.get("Exec") == "trijet" and fields.get("Terminal") == "true" and
          {"Game", "Simulation"} <= set(fields.get("Categories", "").split(";")),
          f"{where}: the entry runs trijet in a terminal, in Game and Simulation", str(dict(fields)))
    check((share / f"icons/hicolor/scalable/apps/{fields.get('Icon')}.svg").is_file(), f"{where}: its icon is there")

    metainfo = share / "metainfo/trijet.metainfo.xml"
    valid = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", str(metainfo)],
                           capture_output=True, text=True)
    check(valid.returncode == 0, f"{where}: appstreamcli validate passes", valid.stdout + valid.stderr)
    text = metainfo.read_text(encoding="utf-8")
    check('<launchable type="desktop-id">trijet.desktop</launchable>' in text and
          re.search(r"<image[^>]*>https://[^<]+\.png</image>", text) is not None,
          f"{where}: the metainfo launches the entry and shows a screenshot at an https URL")
