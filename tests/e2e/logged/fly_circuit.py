#!/usr/bin/env python3
"""Writes session.script: a take-off from Amsterdam 24, a left-hand circuit at 2000 ft and an ILS
approach to a safe landing, then the restart and a few frames of a second flight, with `show` at
chosen frames for tests/e2e/flight_log to compare with the log.

The circuit is flown by trial: the script so far is run, the state read back with `show`, and the
next frame's key pair chosen, one frame at a time. Run it again when the flight model changes:

    tests/e2e/logged/fly_circuit.py build/dev/trijet > tests/e2e/logged/session.script
"""
import math
import subprocess
import sys

TRIJET = sys.argv[1]
PREFIX = ['clock 7', 'type S', 'type "30" Enter', 'type "60" Enter', 'type Space']
FIELDS = ("elapsedFrames altitudeFt indicatedAirspeed heading groundTrack verticalSpeedFpm pitchAngle bankAngle "
          "steering n1Setting flapSetting slatSetting gearLever gearPosition latitude longitude groundSpeedKnots "
          "speedV2 speedVat ilsMode runwayHeading reverseSelected wheelBrakes").split()

THR = (52.3054, 4.77387)   # ASD 24: the touchdown point and the heading, true
RWY = 238.0


def run(commands):
    text = "\n".join(PREFIX + commands + ["show " + " ".join(FIELDS)]) + "\n"
    r = subprocess.run([TRIJET, "--script", "-"], input=text, capture_output=True, text=True)
    if r.returncode != 0:
        return None, r.stderr
    state = {}
    for line in r.stdout.splitlines():
        k, _, v = line.partition("=")
        if k in FIELDS:
            try:
                state[k] = float(v)
            except ValueError:
                state[k] = v
    return state, ""


def local(lat, lon):
    """nm north and east of the touchdown point; along the runway (landing direction) and right of it."""
    north = (lat - THR[0]) * 60
    east = (lon - THR[1]) * 60 * math.cos(math.radians((lat + THR[0]) / 2))
    h = math.radians(RWY)
    along = north * math.cos(h) + east * math.sin(h)
    right = -north * math.sin(h) + east * math.cos(h)
    return along, right


def angle(a):
    return (a + 180) % 360 - 180


class Pilot:
    def __init__(self):
        self.phase = "setup"
        self.setup = ["1 Up", "Up 2", "3 Up", "B Down", "S Down", "F Down", "Down F", "F Down"] + ["T Up"] * 7 + ["B Up"]
        self.leg = 0

    def decide(self, s):
        if self.phase == "setup":
            if s["elapsedFrames"] < 7:
                return None
            if self.setup:
                return self.setup.pop(0)
            self.phase = "roll"
        along, right = local(s["latitude"], s["longitude"])
        if self.phase == "roll":
            if s["indicatedAirspeed"] >= s["speedV2"] - 8 and s["pitchAngle"] < 5:
                return "P Up"  # rotate at V R
            if s["altitudeFt"] > 0:
                self.phase = "climb"
            return self.steer(s, right)
        return self.airborne(s, along, right)

    def steer(self, s, right):
        """On the ground: the nosewheel aims the heading a little towards the centre line; it turns
        the aircraft the quicker the faster it rolls."""
        target = RWY - max(-1.5, min(1.5, right * 30))
        err = angle(target - s["heading"])
        diff = max(-1.5, min(1.5, err * 0.3 / (0.025 * max(s["indicatedAirspeed"], 40)))) - s["steering"]
        if diff > 0.45:
            return "N Right"
        if diff < -0.45:
            return "N Left"
        if diff > 0.08:
            return "N Right Space"
        if diff < -0.08:
            return "N Left Space"
        return None

    def airborne(self, s, along, right):
        alt = s["altitudeFt"]
        ias = s["indicatedAirspeed"]
        v2 = s["speedV2"]
        if self.phase == "climb" and alt > 30 and s["gearLever"] == 1:
            return "G Up"
        if self.phase == "climb" and self.leg < 3 and s["flapSetting"] >= 1:
            flaps = s["flapSetting"]
            if (flaps == 3 and ias > v2 + 20) or (flaps == 2 and ias > v2 + 40) or (flaps == 1 and ias > v2 + 60):
                return "F Up"
        if self.phase == "climb" and self.leg < 3 and s["flapSetting"] == 0 and s["slatSetting"] > 0 and ias > v2 + 80:
            return "S Up"

        # The legs of the circuit, each flown until the position says turn.
        target_alt = 2000.0
        target_ias = 220.0
        if self.leg == 0:      # upwind
            target_hdg = RWY
            if along > 2.5 and alt > 1200:
                self.leg = 1
        if self.leg == 1:      # crosswind
            target_hdg = RWY - 90
            if right < -3.5:
                self.leg = 2
        if self.leg == 2:      # downwind
            target_hdg = RWY - 180
            if along < -5.5:
                self.leg = 3
        if self.leg == 3:      # base
            target_hdg = RWY - 270
            target_alt = 1800.0
            target_ias = 190.0
            if right > -1.4:
                self.leg = 4
        if self.leg >= 4:      # final
            self.phase = "final"
            target_hdg = RWY - max(-15, min(15, right * 150)) + angle(s["heading"] - s["groundTrack"])
            target_ias = s["speedVat"] + 5
        target_hdg %= 360

        if self.phase == "final":
            return self.final(s, along, right, target_hdg, target_ias)

        need = self.attitude(s, target_hdg, target_alt, target_ias)
        if self.leg == 3 and (need is None or need[0] < 1.5):
            key = self.configure(s, False)
            if key:
                return key
        return need[1] if need else None

    def attitude(self, s, target_hdg, target_alt, target_ias, target_vs=None, flare=False):
        hdg_err = angle(target_hdg - s["heading"])
        bank = s["bankAngle"]
        want_bank = max(-25, min(25, hdg_err * 1.2))
        if target_vs is None:
            target_vs = max(-1200, min(1200, (target_alt - s["altitudeFt"]) * 2))
        ias = max(100.0, s["indicatedAirspeed"])
        vs_err = target_vs - s["verticalSpeedFpm"]
        dpitch = vs_err / (ias * 1.77) * 0.4
        pitch = s["pitchAngle"]
        if pitch + dpitch > 12:
            dpitch = 12 - pitch
        if pitch + dpitch < -5:
            dpitch = -5 - pitch
        ias_err = target_ias - s["indicatedAirspeed"]
        if ias_err > 10 and dpitch > 0:
            dpitch = 0  # slow: no more nose up
        n1 = s["n1Setting"]
        needs = []
        if abs(want_bank - bank) >= 4:
            needs.append((abs(want_bank - bank) / 5, "R Right" if want_bank > bank else "R Left"))
        if abs(dpitch) >= 0.35:
            step = "" if abs(dpitch) > 3 else " Space"
            needs.append((abs(dpitch) / 0.5, ("P Up" if dpitch > 0 else "P Down") + step))
        if flare:
            dpitch *= 2
            if abs(dpitch) >= 0.35:
                needs.append((99, ("P Up" if dpitch > 0 else "P Down") + ("" if abs(dpitch) > 2 else " Space")))
        if not flare and abs(ias_err) > 5 and ((ias_err > 0 and n1 < 100) or (ias_err < 0 and n1 > 30)):
            step = "" if abs(ias_err) > 15 else " Space"
            needs.append((abs(ias_err) / 5, ("T Up" if ias_err > 0 else "T Down") + step))
        if not needs:
            return None
        return max(needs)

    def configure(self, s, final):
        ias = s["indicatedAirspeed"]
        if s["ilsMode"] == 0:
            return "I Up"
        if s["slatSetting"] < (2 if final else 1) and ias < 240:
            return "S Down"
        flaps = s["flapSetting"]
        if flaps < (7 if final else 3) and ias < 270 - 10 * (flaps + 1) - 15 and s["slatSetting"] >= 1:
            return "F Down"
        if s["gearLever"] == 0 and (final or flaps >= 3):
            return "G Down"
        return None

    def final(self, s, along, right, target_hdg, target_ias):
        alt = s["altitudeFt"]
        dist = -along
        if alt == 0:
            if s["n1Setting"] > 25:
                return "T Down"
            if s["wheelBrakes"] == 0:
                return "B Down"
            if s["groundSpeedKnots"] == 0:
                return "Q Up"
            return self.steer(s, right)
        if 0 < alt < 20 and abs(angle(s["heading"] - RWY)) > 2:
            return "K 0"
        # On the 3-degree path: the altitude it asks for here.
        path = max(0.0, dist) * 6078.7 * math.tan(math.radians(3))
        gs = s["groundSpeedKnots"]
        target_vs = -gs * 101.3 * math.tan(math.radians(3)) + (path - alt) * 3.0
        target_vs = max(-1100, min(300, target_vs))
        if alt < 80:
            target_vs = -250
        if alt < 25 and s["n1Setting"] > 25:
            return "T Down"
        need = self.attitude(s, target_hdg, 0, target_ias, target_vs, flare=alt < 80)
        if need is None or need[0] < 1.5:
            key = self.configure(s, True)
            if key:
                return key
        return need[1] if need else None


# The frames whose state the test compares with the log, and what it reads there.
SHOW_AT = {30, 70, 150, 300, 520, 690, 740}
SHOW = ("show elapsedFrames latitude longitude altitudeFt indicatedAirspeed groundSpeedKnots heading groundTrack "
        "verticalSpeedFpm pitchAngle bankAngle n1Setting runningEngines flapSetting slatSetting gearPosition "
        "fuelMass runwayRecord")


def main():
    pilot = Pilot()
    commands = []
    frame = 2
    while True:
        if frame > 2000:
            sys.exit("fly_circuit: no landing within 2000 frames")
        state, err = run(commands + [f"frame {frame}"])
        if state is None:
            sys.exit("fly_circuit: the flight ended: " + err.strip())
        key = pilot.decide(state)
        commands.append(f"frame {frame}")
        if frame in SHOW_AT:
            commands.append(SHOW)
        if key is not None:
            commands.append("type " + key)
        if key == "Q Up":
            break
        frame += 1
    print("# Written by fly_circuit.py: a take-off from Amsterdam 24, a left-hand circuit and an ILS approach")
    print(f"# to a safe landing, the restart in frame {frame}, then five frames of a second flight.")
    print("\n".join(PREFIX + commands + PREFIX[1:] + ["frame 5", SHOW, "frame 6"]))


main()
