"""What `trijet --practice` lists: three lines an approach (the name, its runway and wind; where it
starts; the recording's path, or "missing"), then, after a blank line, where trijet looks."""


def practice_list(text):
    """(name, runway, wind, start, path) for each approach listed; path is "missing" for a
    recording that is not there."""
    lines = text.split("\n\n", 1)[0].splitlines()[1:]
    approaches = []
    for head, start, path in zip(lines[0::3], lines[1::3], lines[2::3]):
        name, rest = head.split(" ", 1)
        runway, wind = rest.strip().split("; ")
        approaches.append((name, runway, wind, start.strip(), path.strip()))
    return approaches


def practice_paths(text):
    return [approach[4] for approach in practice_list(text)]
