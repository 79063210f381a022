#!/usr/bin/env python3
"""How far one pulse of the nosewheel turns the aircraft on the take-off run: N with an arrow,
then N with the other arrow the next second, at 30, 80 and 140 kt of ground speed, with and
without the space bar, over several drawn days (the head wind differs). Prints the table the
README's handbook quotes:

    tests/e2e/pilot/steering_table.py build/release/trijet
"""
import pathlib
import sys

sys.dont_write_bytecode = True   # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from flying import Flight, fly  # noqa: E402
from handbook_pilot import SETUP  # noqa: E402

DAYS = (3, 14, 17, 20, 23, 34, 37, 40, 43, 54, 57)  # drawn with no heading offset: the roll stays straight
SPEEDS = (30, 80, 140)


def pulse_turn(trijet, clock, speed, fine):
    """Degrees the heading turns for one pulse made as the ground speed passes `speed`."""
    space = " Space" if fine else ""
    at = {}

    def pilot(seen, f):
        if f in SETUP:
            return SETUP[f]
        if "right" not in at and f > 22 and seen[f]["groundSpeedKnots"] >= speed:
            at["right"] = f
            return "N Right" + space
        if at.get("right") == f - 1:
            return "N Left" + space
        return None

    flight = Flight(trijet, clock)
    seen, _ = fly(flight, pilot, upto=90)
    f = at["right"]
    return seen[f + 3]["heading"] - seen[f]["heading"], seen[f]["groundSpeedKnots"]


def main():
    trijet = sys.argv[1] if len(sys.argv) > 1 else "build/release/trijet"
    print(f"days (clock seconds): {' '.join(map(str, DAYS))}")
    print("ground speed | N with an arrow (0.5) | with Space (0.1)")
    for speed in SPEEDS:
        cells = []
        for fine in (False, True):
            turns = [pulse_turn(trijet, c, speed, fine)[0] for c in DAYS]
            cells.append(f"{min(turns):.2f} to {max(turns):.2f}")
        print(f"{speed:>4} kt | {cells[0]} | {cells[1]}")


if __name__ == "__main__":
    main()
