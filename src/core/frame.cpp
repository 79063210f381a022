#include "core/frame.h"

#include "core/engines.h"
#include "core/flight_model.h"
#include "core/numeric.h"
#include "core/stall.h"

namespace trijet {

void advanceClock(FlightState& s, TextScreen& screen) {
    s.elapsedFrames = addSat(s.elapsedFrames, 1);
    if (s.elapsedFrames <= 15) return;

    // Printed before it is advanced: the 16th frame shows 00:00:00.
    screen.setCursor(1, 1);
    screen.setColour(Normal);
    screen.printFixedDigits(s.clockHours % 100, 2);
    screen.printText(":");
    screen.printFixedDigits(s.clockMinutes, 2);
    screen.printText(":");
    screen.printFixedDigits(s.clockSeconds, 2);

    if (++s.clockSeconds >= 60) {
        s.clockSeconds = 0;
        if (++s.clockMinutes >= 60) {
            s.clockMinutes = 0;
            s.clockHours = addSat(s.clockHours, 1);
        }
    }
}

void advanceRotor(FlightState& s) {
    if (++s.framePhase >= 7) s.framePhase = 1;
}

bool commandSectionRuns(const FlightState& s, const KeyboardBuffer& keys) {
    return keys.keyboardPending() || !(static_cast<float>(s.stallAngle) > s.angleOfAttack);
}

FrameResult runFrame(FlightState& s, Console& con) {
    advanceClock(s, con.screen);                                   // 1
    if (con.machine) con.machine->framePacing(s.elapsedFrames);
    countedPause(con, s.frameDelay);                               // 2
    runEnginesAndFuel(s, con);                                     // 3
    if (auto ending = integrateFlight(s, con)) return FrameResult::ended(*ending);  // 4
    if (auto ending = checkStall(s, con)) return FrameResult::ended(*ending);       // 5
    // 6  wind triangle
    // 7  instrument readouts
    advanceRotor(s);                                               // 8
    // 9  phase 2: wind at height, magnetic variation
    // 10 phases 3, 6: compass and airspeed pointers
    // 11 position
    // 12 phase 1: VOR 1; phase 4: VOR 2; phase 5: ADF
    // 13 runway tasks with the landing verdicts
    // 14 configuration, gear and speed calls
    if (!commandSectionRuns(s, con.keyboard)) return FrameResult::goOn();  // 15
    // 16 key-pair scan and the special pairs
    clearKeyboardBuffer(con.keyboard);                             // 17
    // 18 radio station selection
    // 19 command handlers, runway-alignment request
    // 20 in-flight runway selection
    // 21 attitude and control readouts
    return FrameResult::goOn();
}

std::optional<Outcome> fly(FlightState& s, Console& con) {
    if (con.machine) con.machine->flightStarted();
    for (;;) {
        FrameResult r = runFrame(s, con);
        if (r.kind == FrameResult::Kind::Continue) continue;
        if (con.machine) con.machine->flightEnded();
        if (r.kind == FrameResult::Kind::Ended) return r.outcome;
        return std::nullopt;
    }
}

}  // namespace trijet
