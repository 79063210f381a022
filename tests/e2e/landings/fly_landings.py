#!/usr/bin/env python3
"""Writes the four landing verdict scripts of tests/e2e: ending_crash_landing, ending_heavy_landing,
ending_short_of_runway and ending_wheels_up_landing.

Each is a take-off from Amsterdam 24 (clock 3, 30 t and 60 t), a right-hand circuit at 1500 ft
and an ILS approach back onto the same runway, flown the same way in all four to the last few
hundred feet, where each pilot goes wrong in his own way. The flight is flown by trial: the
script so far runs headless, the state is read back with `show`, and the next frame's key pair is
chosen, a frame at a time. Run it again when the flight model changes, then check the dumps anew
(the frames and figures of the headers, and the cells that tests/e2e/ending_screens expects):

    tests/e2e/landings/fly_landings.py build/dev/trijet
"""
import math
import pathlib
import re
import subprocess
import sys

TRIJET = sys.argv[1] if len(sys.argv) > 1 else "build/dev/trijet"
E2E = pathlib.Path(__file__).resolve().parent.parent
PREFIX = ["clock 3", "type S", 'type "30" Enter', 'type "60" Enter', "type Space"]
FIELDS = ("altitudeFt verticalSpeedFpm indicatedAirspeed heading groundTrack groundSpeedKnots pitchAngle bankAngle "
          "n1Setting flapSetting slatSetting gearLever framePhase localizerDeviation glideSlopeDeviation "
          "runwayDistance speedV2 speedVR speedVat latitudeSingle longitudeSingle ilsMode wheelBrakes").split()
SETUP = {7: "1 Up", 8: "2 Up", 9: "3 Up", 10: "B Down", 11: "S Down", 12: "F Down", 13: "F Down", 14: "F Down",
         15: "T Up", 16: "T Up", 17: "T Up", 18: "T Up", 19: "T Up", 20: "T Up", 21: "T Up", 22: "B Up"}
THR = (52.3054, 4.77387)   # ASD 24: the touchdown point and the heading, true
RWY = 238.0
PATTERN = 1500.0


def states(events, last):
    """The flight state at the pacing of every frame up to `last` (what frame f - 1 left)."""
    lines = list(PREFIX)
    for f in range(1, last + 1):
        lines += [f"frame {f}", "show " + " ".join(FIELDS)]
        lines += [f"type {k}" for k in events.get(f, [])]
    r = subprocess.run([TRIJET, "--script", "-"], input="\n".join(lines) + "\n", capture_output=True, text=True)
    found, f = {}, 0
    for line in r.stdout.splitlines():
        name, _, value = line.partition("=")
        if name == FIELDS[0]:
            f += 1
            found[f] = {}
        found[f][name] = float(value)
    return found


def local(s):
    """nm along the runway (landing direction) from the touchdown point, and right of it."""
    lat, lon = s["latitudeSingle"], s["longitudeSingle"]
    north = (lat - THR[0]) * 60
    east = (lon - THR[1]) * 60 * math.cos(math.radians((lat + THR[0]) / 2))
    h = math.radians(RWY)
    return north * math.cos(h) + east * math.sin(h), -north * math.sin(h) + east * math.cos(h)


def angle(a):
    return (a + 180) % 360 - 180


def clamp(v, low, high):
    return max(low, min(high, v))


class Pilot:
    def __init__(self, finish):
        self.finish = finish     # the last few hundred feet: a key, None, or False to fly on
        self.mode = "takeoff"
        self.rotated = 0
        self.gear_up_landing = False
        self.decrabbed = False
        self.reversed = False
        self.low = False
        self.history = {}
        self.events = {}
        self.modes = []

    def typed(self, key_start, frames):
        return any(k.startswith(key_start) for g in range(self.f - frames, self.f) for k in self.events.get(g, []))

    def bank_key(self, s, want):
        d = want - s["bankAngle"]
        if d >= 4.5:
            return "R Right"
        if d <= -4.5:
            return "R Left"
        if d >= 1:
            return "R Right Space"
        if d <= -1:
            return "R Left Space"
        return None

    def track_bank(self, s, want_track, gain=1.5, limit=25):
        return clamp(gain * angle(want_track - s["groundTrack"]), -limit, limit)

    def pitch_key(self, s, want_vs, band=150, gap=3):
        """Half a degree of pitch at a time, the vertical speed two frames ahead."""
        if self.typed("P ", gap):
            return None
        vs = s["verticalSpeedFpm"]
        before = self.history.get(self.f - 1)
        ahead = vs + 2 * (vs - before["verticalSpeedFpm"]) if before else vs
        if ahead < want_vs - band:
            return "P Up Space"
        if ahead > want_vs + band:
            return "P Down Space"
        return None

    def thrust_key(self, s, want_ias, band=5):
        ias = s["indicatedAirspeed"]
        before = self.history.get(self.f - 3)
        ahead = ias + 4 * (ias - before["indicatedAirspeed"]) / 3 if before else ias
        if self.typed("T ", 2 if abs(ahead - want_ias) > 10 else 4):
            return None
        n1 = s["n1Setting"]
        if ahead < want_ias - band and n1 < 100:
            return "T Up" if ahead < want_ias - 10 and n1 <= 90 else "T Up Space"
        if ahead > want_ias + band and n1 > 25:
            return "T Down" if ahead > want_ias + 10 and n1 >= 35 else "T Down Space"
        return None

    def decide(self, s, f):
        self.f = f
        self.history[f] = s
        if f in SETUP:
            return SETUP[f]
        if f < 23:
            return None
        along, right = local(s)
        ias, alt, v2 = s["indicatedAirspeed"], s["altitudeFt"], s["speedV2"]
        flaps, slats = s["flapSetting"], s["slatSetting"]
        if self.mode == "takeoff":
            if ias >= s["speedVR"] and self.rotated < 2:
                self.rotated += 1
                return "P Up"
            if alt > 50 and s["gearLever"] == 1:
                return "G Up"
            if alt > 300:
                self.mode = "climb"
            return None
        if self.mode == "climb":
            if (flaps == 3 and ias >= v2 + 20) or (flaps == 2 and ias >= v2 + 40) or (flaps == 1 and ias >= v2 + 60):
                return "F Up"
            if along > 2.0:
                self.mode = "crosswind"
            return self.pitch_key(s, clamp((PATTERN - alt) * 3, -1000, 2000)) or self.thrust_key(s, 210)
        if self.mode in ("crosswind", "downwind"):
            if self.mode == "crosswind" and abs(angle(58 - s["groundTrack"])) < 20:
                self.mode = "downwind"
            if self.mode == "downwind":
                want_bank = self.track_bank(s, (58 + clamp((right - 2.6) * 20, -30, 30)) % 360)
            else:
                want_bank = 25
            key = self.bank_key(s, want_bank)
            if key:
                return key
            if flaps < 2 and slats < 1 and ias < 260:
                return "S Down"
            if slats >= 1 and flaps < 2 and ias < 270 - 10 * flaps - 5:
                return "F Down"
            key = self.pitch_key(s, clamp((PATTERN - alt) * 3, -1000, 1500)) or \
                self.thrust_key(s, 200 if flaps < 2 else 185)
            if key:
                return key
            if self.mode == "downwind" and along < -6.5:
                self.mode = "base"
            return None
        if self.mode == "base":
            if abs(angle(RWY - s["groundTrack"])) < 100 and abs(right) < 1.0:
                self.mode = "final"
            key = self.bank_key(s, self.track_bank(s, (RWY + clamp(-right * 35, -90, 90)) % 360))
            if key:
                return key
            if flaps < 4 and ias < 270 - 10 * flaps - 5:
                return "F Down"
            return self.pitch_key(s, clamp((PATTERN - 300 - alt) * 3, -800, 800)) or self.thrust_key(s, 175)
        return self.final(s, along, right)

    def final(self, s, along, right):
        ias, alt, flaps = s["indicatedAirspeed"], s["altitudeFt"], s["flapSetting"]
        want_bank = 0 if alt < 60 else self.track_bank(s, (RWY + clamp(-right * 60, -25, 25)) % 360, 1.2, 15)
        key = self.finish(self, s)
        if key is not False:
            return key
        key = self.bank_key(s, want_bank)
        if key and (abs(want_bank - s["bankAngle"]) >= 3 or alt > 300):
            return key
        if s["ilsMode"] == 0:
            return "I Up"
        if flaps < 7 and ias < 270 - 10 * flaps - 5:
            return "F Down"
        if s["gearLever"] == 0 and not self.gear_up_landing and along > -5:
            return "G Down"
        # The 3-degree path to the touchdown point, and the sink that keeps to it.
        path = math.hypot(along, right) * 6078.7 * math.tan(math.radians(3)) if along < 0 else 0
        want_vs = -s["groundSpeedKnots"] * 101.27 * math.tan(math.radians(3)) + clamp((path - alt) * 1.5, -600, 600)
        key = self.pitch_key(s, want_vs, band=100, gap=2)
        if key:
            return key
        return self.bank_key(s, want_bank) or self.thrust_key(s, s["speedVat"] + 5 if flaps == 7 else 170)

    def __call__(self, s, f):
        key = self.decide(s, f)
        if not self.modes or self.modes[-1][1] != self.mode:
            self.modes.append((f, self.mode))
        return key


def decrab(p, s):
    """K with 0 at 10 ft puts the aircraft onto the runway's heading."""
    if 0 < s["altitudeFt"] < 20 and abs(s["heading"] - RWY) > 2 and not p.decrabbed:
        p.decrabbed = True
        return "K 0"
    return None


def flare(p, s):
    alt = s["altitudeFt"]
    key = decrab(p, s) or p.pitch_key(s, -150 if alt < 35 else -400, band=60, gap=1)
    if key:
        return key
    return "T Down Space" if s["n1Setting"] > 25 and alt < 30 else None


def crash(p, s):
    """Below 55 ft: the nose down 5 degrees and the thrust off."""
    if 0 < s["altitudeFt"] < 55:
        if s["pitchAngle"] > -2.5:
            return "P Down"
        return "T Down" if s["n1Setting"] > 25 else None
    return False


def heavy(p, s):
    """Below 60 ft: the sink held near 550 ft/min, the thrust off; on the runway brakes and reverse."""
    alt = s["altitudeFt"]
    if alt == 0:
        if s["wheelBrakes"] == 0:
            return "B Down"
        if not p.reversed:
            p.reversed = True
            return "E Down"
        return None
    key = decrab(p, s)
    if key:
        return key
    if 0 < alt < 60:
        key = p.pitch_key(s, -550, band=60, gap=1)
        if key:
            return key
        return "T Down" if s["n1Setting"] > 25 else None
    return False


def short(p, s):
    """Below 260 ft: the thrust off and the aircraft let down under the glide path; a flare at 60 ft."""
    alt = s["altitudeFt"]
    if alt == 0:
        return None
    if alt < 260 or p.low:
        p.low = True
        if alt < 60:
            return flare(p, s)
        if s["n1Setting"] > 25:
            return "T Down"
        return p.pitch_key(s, -1300, band=150, gap=2)
    return False


def wheels_up(p, s):
    """Below 200 ft: the gear lever up; a flare at 60 ft."""
    alt = s["altitudeFt"]
    if alt == 0:
        return None
    if alt < 200 and s["gearLever"] == 1:
        p.gear_up_landing = True
        return "G Up"
    return flare(p, s) if alt < 60 else False


def fly(finish, upto=700):
    """Flies until the flight ends; returns the pilot (keys, legs) and the states frame by frame."""
    pilot = Pilot(finish)
    f = 1
    while True:
        found = states(pilot.events, min(f + 40, upto))
        last = max(found)
        for g in range(f, last + 1):
            key = pilot(found[g], g)
            if key:
                pilot.events[g] = [key]
                f = g + 1
                break
        else:
            if last < min(f + 40, upto):   # the flight ended in frame `last`
                return pilot, found, last
            f = last + 1


LEGS = {
    "takeoff": "The README's take-off: engines, brakes, slats, flaps 15, thrust 95 %, brakes off; the nose up at V R, "
               "the gear up once climbing.",
    "climb": "Climbing to 1500 ft, the flaps coming in at V 2 + 20, + 40 and + 60.",
    "crosswind": "2 nm past the touchdown point, a right turn at 25 degrees of bank towards the downwind leg.",
    "downwind": "Downwind on track 058, 2.6 nm right of the runway at 1500 ft: slats out, flaps 10.",
    "base": "6.5 nm before the touchdown point, the right turn back towards the centre line; flaps 30.",
    "final": "On the centre line: the ILS display on (I with Up), flaps 60, the gear down, the glide path at V AT + 5.",
}
AFTER = ["wait 13000", "dump", "wait 13000", "dump", "wait 1800", "dump"]


def comment(text, width=98):
    lines, line = [], "#"
    for word in text.split():
        if len(line) + 1 + len(word) > width:
            lines.append(line)
            line = "#"
        line += " " + word
    return lines + [line]


def write(name, header, pilot, end, notes, pacing, within, typed_in_ending):
    """The script: the header, the keys of every frame before the ending (the ending comes before the
    command section of its frame), the dumps and shows, and the ending's typed keys and screens."""
    notes = dict(notes)
    for f, mode in pilot.modes:
        notes.setdefault(f, LEGS[mode])
    within = dict(within)
    within[end] = within.get(end, []) + [
        "wait 2000", "dump", "show framePhase altitudeFt verticalSpeedFpm heavyTouchdown groundSpeedKnots",
        f"type {typed_in_ending}"] + AFTER
    events = {f: k for f, k in pilot.events.items() if f < end}
    out = [line for h in header for line in comment(h)] + PREFIX
    for f in sorted(set(events) | set(pacing) | set(within) | set(notes)):
        out += comment(notes[f]) if f in notes else []
        out.append(f"frame {f}")
        out += pacing.get(f, []) + [f"type {k}" for k in events.get(f, [])] + within.get(f, [])
    (E2E / f"{name}.script").write_text("\n".join(out) + "\n")


PLAIN = []


def when_finish_begins(finish):
    """The first frame in which the finishing pilot acts otherwise than one who flies the approach on
    (the flights are the same before it); the pilot, the states and the frame of the ending."""
    if not PLAIN:
        PLAIN.append(fly(lambda p, s: False, upto=640)[0])
    pilot, found, end = fly(finish)
    plain = PLAIN[0].events
    begins = min(f for f in set(pilot.events) | set(plain) if pilot.events.get(f) != plain.get(f))
    return begins, pilot, found, end


def phase(f):
    return (f - 1) % 6 + 1


def marker_frames(found, end):
    """Frames of the approach in which the status line calls the outer marker and the decision height."""
    outer = decision = None
    for f in range(2, end):
        s = found.get(f + 1)
        if s is None or phase(f) not in (3, 6) or s["ilsMode"] != 1:
            continue
        if abs(s["localizerDeviation"]) < 2 and 3.8 < s["runwayDistance"] < 4.2:
            outer = outer or f
        elif 90 < s["altitudeFt"] < 130:
            decision = decision or f
    return outer, decision


def short_of_runway(found, end):
    """How far before the beginning of the runway (0.163 nm before the touchdown point) the aircraft
    meets the ground in frame `end`: where it was, and one frame's way further, in feet."""
    along, _ = local(found[end])
    step = along - local(found[end - 1])[0]
    return (-0.163 - (along + step)) * 6076


def arrival(found, end):
    return next(f for f in range(end - 60, end) if f + 1 in found and found[f]["altitudeFt"] > 0
                and found[f + 1]["altitudeFt"] == 0)


def main():
    begins, pilot, found, end = when_finish_begins(crash)
    outer, decision = marker_frames(found, end)
    write("ending_crash_landing", [
        "A crash landing after a circuit. Amsterdam 24 at clock 3, 30 t of payload and 60 t of fuel, a right-hand "
        "circuit at 1500 ft flown as a pilot flies it, key pair by key pair, back onto the same runway.",
        f"On the glide path the outer marker is called in frame {outer} (OUTER MARKER on the status line for its "
        f"three beeps), the decision height (100 ft with three engines) in frame {decision}.",
        f"Below 55 ft the pilot pushes the nose down 5 degrees and takes the thrust off: the aircraft meets the "
        f"runway in frame {end}, a phase-{phase(end)} frame, at more than 1000 ft/min and is judged in that frame: "
        "IT WAS A CRASH LANDING !, with the retry text, for the ending's long pause.",
        "An S and a G with Up typed during it are gone: the title, then the runway menu, whose arrow still walks."],
        pilot, end, {begins: "Below 55 ft: the nose down, the thrust off."},
        {end: ["dump", "show altitudeFt verticalSpeedFpm"]},
        {outer: ["wait 2000", "dump", "show framePhase runwayDistance localizerDeviation"],
         decision: ["wait 2000", "dump", "show framePhase altitudeFt decisionHeight"]}, "S G Up")

    begins, pilot, found, end = when_finish_begins(heavy)
    touch = arrival(found, end)
    write("ending_heavy_landing", [
        "A heavy landing after a circuit. Amsterdam 24 at clock 3, 30 t and 60 t, the right-hand circuit at 1500 ft "
        "of ending_crash_landing flown the same way to 55 ft.",
        "From there the pilot only slows the sink to about 550 ft/min and takes the thrust off; K with 0 at 10 ft "
        f"turns the aircraft onto the runway's heading. It meets the runway in frame {touch}, a phase-{phase(touch)} "
        f"frame, at {-found[touch + 1]['verticalSpeedFpm']:.0f} ft/min: judged in that frame, too hard for a "
        "landing and not a crash, it is marked a heavy touchdown and the aircraft rolls on.",
        "Brakes on, reverse thrust (REVERSE blinking until the ground speed falls below 15 kt): the aircraft stops on "
        f"the runway, and the ground tests of frame {end} (phase {phase(end)}) find it standing there: IT WAS A "
        "HEAVY LANDING !, with the retry text, for the ending's long pause.",
        "An S and a 3 with Down typed during it are gone: the title, then the runway menu, whose arrow still walks."],
        pilot, end, {begins: "Below 55 ft: the sink held near 550 ft/min, the thrust off, de-crab at 10 ft.",
                     touch + 1: "On the runway: brakes, reverse."},
        {touch + 1: ["dump", "show altitudeFt verticalSpeedFpm heavyTouchdown framePhase"],
         touch + 13: ["dump", "show groundSpeedKnots reverseSelected"],
         end: ["dump", "show groundSpeedKnots"]}, {}, "S 3 Down")

    begins, pilot, found, end = when_finish_begins(short)
    before = next(f for f in range(end, begins, -1) if phase(f - 1) in (3, 6) and found[f]["altitudeFt"] > 90)
    write("ending_short_of_runway", [
        "Landing short of the runway after a circuit. Amsterdam 24 at clock 3, 30 t and 60 t, the right-hand circuit "
        "at 1500 ft of ending_crash_landing flown the same way to 260 ft.",
        "There, 0.8 nm before the touchdown point, the pilot takes the thrust off and lets the aircraft sink ever "
        "faster below the glide path (the glide-slope arrow turns to up), flaring only at 60 ft.",
        f"It meets the ground in frame {end}, a phase-{phase(end)} frame, judged there: about "
        f"{round(short_of_runway(found, end) / 50) * 50} ft before the beginning of the runway, on its "
        "extended centre line: YOU LANDED SHORT OF RUNWAY, with the retry text, for the ending's long pause.",
        "An S and a B with Down typed during it are gone: the title, then the runway menu, whose arrow still walks."],
        pilot, end, {begins: "At 260 ft: thrust off, below the glide path."},
        {before: ["dump", "show altitudeFt glideSlopeDeviation"], end: ["dump", "show altitudeFt verticalSpeedFpm"]},
        {}, "S B Down")

    begins, pilot, found, end = when_finish_begins(wheels_up)
    flare_from = next(f for f in sorted(pilot.events) if f > begins and found[f]["altitudeFt"] < 60)
    write("ending_wheels_up_landing", [
        "A landing with the wheels up after a circuit. Amsterdam 24 at clock 3, 30 t and 60 t, the right-hand "
        "circuit at 1500 ft of ending_crash_landing flown the same way to 200 ft.",
        "There the pilot moves the gear lever up (G with Up) instead of taking the flaps or the thrust: the gear "
        "sign shows it moving. The flare at 60 ft and K with 0 at 10 ft make a gentle touchdown on the runway in "
        f"frame {end} (phase {phase(end)}), but the gear is not down and locked: YOU LANDED WITH YOUR WHEELS UP !, "
        "with the retry text, for the ending's long pause.",
        "An S and a G with Down typed during it are gone: the title, then the runway menu, whose arrow still walks."],
        pilot, end, {begins: "At 200 ft: the gear lever up.", flare_from: "The flare below 60 ft; de-crab at 10 ft."},
        {begins + 2: ["dump", "show gearLever gearPosition"], end: ["dump", "show altitudeFt verticalSpeedFpm gearPosition"]},
        {}, "S G Down")


if __name__ == "__main__":
    main()
