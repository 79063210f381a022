"""The handbook's first flight, Amsterdam 24 to Rotterdam 24, flown by the README's rules alone.

The pilot reads only what the panel shows (HDG and TRK in whole degrees, the turn behind the "/"
cut to a tenth, the localizer and glide-slope figures to a tenth and blank where the panel
blanks them, ALT, VSI, IAS, GRND SPD, TO GO) and types one pair a second at most. It reacts as a
person at a keyboard does: it reads the panel that a frame leaves, and the pair it types in
answer is read at the end of the next frame, a second later, with that frame's figures already
moved on. Each rule below is a step of the handbook; where the code does something, the README
says so in the same words.
"""
import math

# The take-off's pairs before the roll, one a second: engines, brakes, slats, flaps 15, thrust 95 %,
# brakes off.
SETUP = {8: "1 Up", 9: "2 Up", 10: "3 Up", 11: "B Down", 12: "S Down", 13: "F Down", 14: "F Down", 15: "F Down",
         16: "T Up", 17: "T Up", 18: "T Up", 19: "T Up", 20: "T Up", 21: "T Up", 22: "T Up", 23: "B Up"}
BRAKES_OFF = 23
DEPARTURE_HDG = 243   # HDG straight down Amsterdam 24
# HDG straight down each runway the pilot lands on: where the handbook's steps say 242 (Rotterdam
# 24), a landing elsewhere reads its own runway's figure.
RUNWAY_HDG = {"Rotterdam 24": 242, "Amsterdam 24": 243}
# A landing by the handbook: the sink at touchdown, and the touchdown zone, past the touchdown point.
TOUCHDOWN_FPM = (-250, -100)
TOUCHDOWN_ZONE_FT = 2000


def turn_figure(seen, f):
    """The turn of the last second, behind the "/" of the attitude box: cut to a tenth."""
    if f - 1 not in seen:
        return 0.0
    t = abs(seen[f]["heading"] - seen[f - 1]["heading"])
    t = abs(t - 360) if t > 90 else t
    return math.floor(t * 10) / 10


def localizer(s):
    """The localizer figure signed the way to fly: positive with the left arrow (fly left)."""
    return round(s["localizerDeviation"], 1)


def glide_slope(s):
    """The glide-slope figure signed the way to fly: positive with the down arrow; None when blank."""
    if s["altitudeFt"] < 90:
        return None
    return round(s["glideSlopeDeviation"], 1)


def settled_sink(s):
    """The sink of the approach, five times the ground speed and 50 more, as the VSI signs it: the
    3-degree path sinks at 5.3 times the ground speed, so five times alone leaves you high."""
    return -5 * s["groundSpeedKnots"] - 50


class Steering:
    """Ground steering by pulses: N with the arrow towards the runway's heading, the next second N
    with the other arrow; the turn behind "/" counted until the offset is turned away. Pulses
    with the space bar (a fifth as much) finish an offset smaller than `coarse_down_to`."""

    def __init__(self, offset, coarse_down_to=0.0):
        self.left_to_turn = abs(offset)    # degrees
        self.arrow = "Left" if offset > 0 else "Right"
        self.other = "Right" if offset > 0 else "Left"
        self.coarse_down_to = coarse_down_to
        self.stage = "idle"                # idle, or back: a pulse was given, its turn not yet counted
        self.last_pulse = {"": 0.4, " Space": 0.1}
        self.space = ""

    def key(self, s, seen, f):
        if self.stage == "back":
            # The figure now shows the pulse's turn.
            turned = turn_figure(seen, f)
            self.left_to_turn -= turned
            self.last_pulse[self.space] = max(turned, 0.1)
            self.stage = "idle"
        self.space = "" if self.left_to_turn >= self.coarse_down_to else " Space"
        if self.left_to_turn > self.last_pulse[self.space] / 2:
            self.stage = "back"
            return [f"N {self.arrow}{self.space}", f"N {self.other}{self.space}"]
        return None


class Pilot:
    """Called with the states so far in each frame it has not already planned; returns the pair to
    type in that frame, a list of them for that frame and the next ones (None where a second goes
    by with nothing typed), or None."""

    def __init__(self, runway="Rotterdam 24"):
        self.landing_hdg = RUNWAY_HDG[runway]   # HDG and TRK straight down it
        self.mode = "takeoff"
        self.notes = {}          # what the flight showed at the handbook's steps, first value only
        self.steer = None
        self.done = set()
        self.last_thrust = -99
        self.panel = {}          # TO GO and REMAINING as the panel last showed them

    def take_over(self, s, f):
        """Takes the controls in frame f (a practice approach's last), configured on the localizer:
        still banked, the turn onto it is ending and the wings come level at its heading; the
        descent already begun and settled as far as the VSI shows it."""
        self.done.add("turn_final")
        self.mode = "intercept" if s["bankAngle"] else "final"
        if not s["bankAngle"]:
            self.done.add("level_final")
            self.final_from = f
        self.last_thrust = f
        if s["verticalSpeedFpm"] <= -400:
            self.done.add("descend")
        if s["verticalSpeedFpm"] <= settled_sink(s):
            self.done.add("settle")

    def note(self, name, value):
        self.notes.setdefault(name, value)

    def once(self, name, *keys):
        """A step's pairs, one a second, the first time it comes."""
        if name in self.done:
            return None
        self.done.add(name)
        return list(keys)

    def read_panel(self, s):
        # The far point's figures come in the frames of phases 2 and 5, TO GO in the others.
        if s["framePhase"] in (2, 5):
            if s["altitudeFt"] == 0:
                self.panel["remaining"] = s["runwayDistance"] * 6078.7 - 1000
        elif s["altitudeFt"] > 0:
            self.panel["to_go"] = s["runwayDistance"]

    def __call__(self, seen, f):
        s = seen[f]
        self.read_panel(s)
        if f < BRAKES_OFF:
            return [SETUP[g] for g in range(f, BRAKES_OFF)] if f == min(SETUP) else None
        if f == BRAKES_OFF:
            # Before the brakes come off, HDG tells the whole degrees to steer away.
            self.steer = Steering(s["headingDisplay"] - DEPARTURE_HDG)
            self.note("start_hdg", s["headingDisplay"])
            return SETUP[f]
        return getattr(self, self.mode)(s, seen, f)

    # Take-off run: the heading offset steered away from 30 kt on; the nose up at V R.
    def takeoff(self, s, seen, f):
        if s["altitudeFt"] > 0:
            self.note("liftoff_ias", s["indicatedAirspeed"])
            self.note("liftoff_remaining_ft", self.panel["remaining"])
            self.mode = "climb"
            return "G Up"
        if s["indicatedAirspeed"] >= s["speedVR"]:
            return self.once("rotate", "P Up", "P Up")
        if s["groundSpeedKnots"] >= 30 and (self.steer.stage != "idle" or self.steer.left_to_turn > 0):
            return self.steer.key(s, seen, f)
        return None

    def climb(self, s, seen, f):
        ias, alt, v2, flaps = s["indicatedAirspeed"], s["altitudeFt"], s["speedV2"], s["flapSetting"]
        if flaps == 3 and ias >= v2 + 20 or flaps == 2 and ias >= v2 + 40 or flaps == 1 and ias >= v2 + 60:
            return "F Up"
        if flaps == 0 and s["slatSetting"] > 0 and ias >= v2 + 80:
            return "S Up"
        if flaps == 0 and s["slatSetting"] == 0:
            key = self.once("climb_thrust", "T Down", "T Down", "T Down")
            if key:
                return key
        if alt >= 500:
            self.mode = "cut"
            return self.once("turn_left", "R Left", "R Left", "R Left", "V 8", "X 5", "D 3", "I Up")
        return None

    # To Rotterdam's centre line.
    def cut(self, s, seen, f):
        if s["ilsMode"] and s["framePhase"] in (3, 6):
            self.note("to_go_after_D", s["runwayDistance"])
        if s["headingDisplay"] <= 192 and s["bankAngle"] < 0:
            return self.once("level_cut", "R Right", "R Right", "R Right")
        if s["altitudeFt"] >= 2000:
            key = self.once("thrust_45", "T Down", "T Down")
            if key:
                return key
        if "thrust_45" in self.done and s["indicatedAirspeed"] < 230:
            key = self.once("flaps_15", "S Down", "F Down", "F Down", "F Down")
            if key:
                return key
        if "flaps_15" in self.done and self.panel.get("to_go", 99) <= 10.0:
            self.note("level_alt", s["altitudeFt"])
            self.mode = "intercept"
            return self.once("landing_config", "T Up", "P Down", "S Down", "F Down", "F Down", "F Down", "F Down",
                             "G Down", "T Up")
        return None

    def intercept(self, s, seen, f):
        key = self.hold_level(s, f)
        if key:
            return key
        if "turn_final" not in self.done and s["ilsMode"] and abs(localizer(s)) <= 3:
            self.note("turn_final_to_go", self.panel["to_go"])
            return self.once("turn_final", "R Right", "R Right", "R Right", "R Right")
        if "turn_final" in self.done and s["headingDisplay"] >= 234:
            self.mode = "final"
            self.final_from = f
            return self.once("level_final", "R Left", "R Left", "R Left", "R Left")
        return None

    def hold_level(self, s, f):
        """Configured early, wait level: 2 % of N1 when the VSI leaves 200 ft/min, 8 s apart."""
        if f - self.last_thrust < 8:
            return None
        if abs(s["verticalSpeedFpm"]) < 200:
            return None
        self.last_thrust = f
        return "T Up Space" if s["verticalSpeedFpm"] < 0 else "T Down Space"

    # The approach: the track onto the localizer, the glide slope by thrust.
    def track(self, s, f):
        """Aim TRK 5 degrees towards the localizer's arrow for every degree on its figure (at most
        20); a 5-degree bank held a second turns about 0.7 degrees, longer for more."""
        if f - getattr(self, "last_nudge", -99) < 3 or s["altitudeFt"] < 60:
            return None
        want = self.landing_hdg - max(-20, min(20, 5 * localizer(s)))
        off = want - s["trackDisplay"]
        if abs(off) < 1:
            return None
        seconds = max(1, min(8, round(abs(off) / 0.7)))
        arrow, other = ("Right", "Left") if off > 0 else ("Left", "Right")
        self.last_nudge = f + seconds
        return [f"R {arrow}"] + [None] * (seconds - 1) + [f"R {other}"]

    def glide(self, s, f):
        gs = glide_slope(s)
        alt, vs = s["altitudeFt"], s["verticalSpeedFpm"]
        if "descend" not in self.done:
            if gs is not None and gs >= 0 and s["framePhase"] not in (2, 5):
                self.note("glide_slope_to_go", self.panel["to_go"])
                self.note("glide_slope_alt", alt)
                self.last_thrust = f
                return self.once("descend", "T Down")
            return self.hold_level(s, f)
        if "settle" not in self.done:
            # Down to the sink aimed at below, then 2 % back to hold it; 2 % more off while it is
            # slower.
            if vs <= settled_sink(s):
                self.last_thrust = f
                return self.once("settle", "T Up Space")
            if f - self.last_thrust >= 8:
                self.last_thrust = f
                return "T Down Space"
            return None
        # Settled by 500 ft: a thrust change shows in the sink 10 to 20 seconds later.
        if alt < 500 or f - self.last_thrust < 10:
            return None
        # The 3-degree path sinks at 5.3 times the ground speed: five times and 50 more. A tenth
        # of glide slope beyond 0.1 is 100 ft/min more or less (at most 200), so a figure that
        # flickers by a tenth moves the target by less than the 100 it is held to.
        want = settled_sink(s)
        if gs is not None and abs(gs) > 0.1:
            want -= math.copysign(min(200, round((abs(gs) - 0.1) * 1000)), gs)
        if vs < want - 100:
            self.last_thrust = f
            return "T Up Space"
        if vs > want + 100:
            self.last_thrust = f
            return "T Down Space"
        return None

    def final(self, s, seen, f):
        # ALT and VSI as the panel shows them, in whole feet and feet a minute.
        alt, vs = round(s["altitudeFt"]), round(s["verticalSpeedFpm"])
        if f == self.final_from + 15:
            self.note("final_hdg", s["headingDisplay"])
            self.note("approach_ias", s["indicatedAirspeed"])
        if s["altitudeFt"] == 0:   # REMAINING in place of TO GO
            self.mode = "rollout"
            self.note("touchdown_fpm", vs)
            return self.rollout(s, seen, f)
        if 90 < alt < 130:
            self.note("decision_height_to_go", self.panel["to_go"])
        if "flare" not in self.done and alt <= max(50, -vs / 10):
            self.flare_at = f
            self.note("flare_alt", alt)
            self.note("flare_fpm", vs)
            # Half a degree of nose up for each hundred of the VSI figure beyond four: two at
            # 6xx ft/min, three at 7xx, four at 8xx (one at 5xx).
            steps = max(1, min(4, -vs // 100 - 4))
            return self.once("flare", *["P Up Space"] * steps)
        if "flare" in self.done:
            # K counts only if ALT is between 0 and 20 ft at the end of the second it is typed in,
            # and from then on the wind drifts the aircraft sideways. After the flare the sink
            # slows every second, so ALT loses less each second than the one before: type it as
            # soon as ALT shows no more than 2 ft beyond what it lost in the last second, and it
            # counts in the last second before the wheels touch.
            lost = round(seen[f - 1]["altitudeFt"]) - alt
            if 0 < alt <= lost + 2 and abs(s["headingDisplay"] - self.landing_hdg) >= 3:
                key = self.once("decrab", "K 0")
                if key:
                    return key
            if f - self.flare_at >= 5 and vs > -300:
                return self.once("float", "T Down")
            return None
        return self.track(s, f) or self.glide(s, f)

    # The landing roll: nose down first (the nosewheel steers only then), reverse, brakes; the
    # heading's offset from the runway's steered away as on the take-off.
    def rollout(self, s, seen, f):
        if s["pitchAngle"] > 0:
            return "P Down"
        if "remaining" in self.panel and s["framePhase"] in (2, 5):
            self.note("first_remaining_ft", self.panel["remaining"])
        if not hasattr(self, "roll_steer"):
            self.roll_steer = Steering(s["headingDisplay"] - self.landing_hdg, coarse_down_to=1.5)
            self.roll_actions = ["E Down", "B Down"] + ["T Down"] * 5
            self.note("rollout_hdg", s["headingDisplay"])
        if s["groundSpeedKnots"] == 0:
            self.note("stop_remaining_ft", self.panel["remaining"])
            return self.once("shutdown", "1 Down", "2 Down", "3 Down")
        # After each pulse, one of reverse, brakes and more reverse.
        pulse = self.roll_steer.key(s, seen, f)
        if pulse and self.roll_actions:
            return pulse + [self.roll_actions.pop(0)]
        return pulse or (self.roll_actions.pop(0) if self.roll_actions else None)
