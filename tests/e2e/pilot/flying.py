"""Flying trijet headless a second at a time: the keys so far are a script, run again from the
start whenever the pilot types a pair, and the panel of each frame is read back with `show`.
Headless runs are fast enough (hundreds of thousands of frames a second) that a whole flight
flown this way takes a second or two."""
import csv
import os
import subprocess
import tempfile

# The panel's figures as the flight state holds them (the pilot reads them as the panel shows
# them), V R and V 2 of the preparation screen, the phase that says which runway figures a frame
# refreshed; and, which only the test reads, the ground tests' offset from the centre line and the
# figures of the last touchdown.
FIELDS = ("altitudeFt verticalSpeedFpm indicatedAirspeed heading headingDisplay trackDisplay groundSpeedKnots "
          "pitchAngle bankAngle steering n1Setting flapSetting slatSetting ilsMode localizerDeviation "
          "glideSlopeDeviation runwayDistance speedVR speedV2 framePhase lateralOffset "
          "touchdownCount touchdownVerticalSpeed touchdownPastPoint touchdownCrab").split()


# A sanitizer build's leak check at every exit would be most of the time of a run here; the
# program's leaks are the other tests' business.
QUIET = dict(os.environ, ASAN_OPTIONS=":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])))


def preparation(clock, payload=30, fuel=60):
    """The title, Amsterdam 24 (S during the title) and the loads: the script's first lines."""
    return [f"clock {clock}", "type S", f'type "{payload}" Enter', f'type "{fuel}" Enter', "type Space"]


class Flight:
    """One flight: the day (clock seconds), the pairs typed so far by frame, and what it ended in."""

    def __init__(self, trijet, clock, fields=FIELDS, recording=None):
        self.trijet = trijet
        self.clock = clock
        self.fields = fields
        self.keys = {}
        self.runs = 0
        self.taken_at = 1
        self.recording = None
        if recording:
            # Taken over from a recording that ends with its last frame: its lines run up to that
            # frame, and the pilot's own pairs come from that frame on.
            lines = recording.rstrip("\n").splitlines()
            self.taken_at = int(lines[-1].split()[1])
            self.recording = lines[:-1]

    def script(self, last, show_from):
        lines = list(self.recording) if self.recording is not None else preparation(self.clock)
        for f in range(self.taken_at, last + 1):
            lines.append(f"frame {f}")
            if f >= show_from:
                lines.append("show " + " ".join(self.fields))
            lines += [f"type {k}" for k in self.keys.get(f, [])]
        return "\n".join(lines) + "\n"

    def states(self, show_from, last):
        """The state at the pacing of frames show_from..last (what the frame before left); fewer
        when the flight ends first."""
        self.runs += 1
        r = subprocess.run([self.trijet, "--script", "-"], input=self.script(last, show_from),
                           capture_output=True, text=True, env=QUIET)
        found, f = {}, show_from - 1
        for line in r.stdout.splitlines():
            name, _, value = line.partition("=")
            if name == self.fields[0]:
                f += 1
                found[f] = {}
            found[f][name] = float(value)
        return found

    def debrief(self, last):
        """What `trijet --debrief` makes of the flight flown to frame `last`: its lines."""
        script = self.script(last, last + 1) + "wait 4000\n"
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "flight.trijet")
            with open(path, "w") as f:
                f.write(script)
            r = subprocess.run([self.trijet, "--debrief", path], capture_output=True, text=True, env=QUIET)
        return r.stdout.splitlines()

    def ending(self, last):
        """How the flight ended, from the flight log's last line: a verdict, or '' while it flies on."""
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "flight.csv")
            # The frame after the last pacing runs to its end, where a verdict would come.
            script = self.script(last, last + 1) + "wait 4000\n"
            subprocess.run([self.trijet, "--script", "-", "--log", log], input=script,
                           capture_output=True, text=True, env=QUIET)
            with open(log, newline="") as f:
                rows = [r for r in csv.reader(f) if r and not r[0].startswith("#")]
            return rows[-1][-1] if rows else ""


def fly(flight, pilot, upto, ahead=40):
    """Runs the pilot until the flight ends or frame `upto`. The pilot sees the state of each frame
    it has not planned already and returns a pair to type in it, a list of pairs for it and the
    following frames (None for a frame with nothing typed), or None. Returns the states by frame
    and the last frame flown."""
    seen = {}
    f = flight.taken_at
    while f <= upto:
        last = min(f + ahead, upto)
        found = flight.states(f, last)
        seen.update(found)
        typed = False
        for g in range(f, max(found, default=f - 1) + 1):
            plan = pilot(seen, g)
            if plan:
                plan = [plan] if isinstance(plan, str) else plan
                for i, key in enumerate(plan):
                    if key:
                        flight.keys.setdefault(g + i, []).append(key)
                f = g + len(plan)
                typed = True
                break
        if typed:
            continue
        if not found or max(found) < last:
            return seen, max(found, default=f - 1)
        f = last + 1
    return seen, upto
