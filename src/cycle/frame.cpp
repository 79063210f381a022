/*
 * Drives a flight frame by frame until an outcome, the restart command or a quit stops it. Each
 * frame passes one shared flight state through the numbered steps, and later steps read what
 * earlier ones left there, so their order matters. A step that returns an outcome ends the frame
 * at once, and the steps after it do not run. Watchers hear of the pacing, of each completed frame
 * and of how the flight stopped.
 */
#include "cycle/frame.h"

#include "cockpit/attitude.h"
#include "cockpit/readouts.h"
#include "console/numeric.h"
#include "controls/commands.h"
#include "controls/configuration.h"
#include "controls/scanner.h"
#include "core/flight_model.h"
#include "cycle/endings.h"
#include "cycle/engines_and_stall.h"
#include "nav/approach.h"
#include "nav/position.h"
#include "nav/radios.h"
#include "nav/runways.h"
#include "nav/stations.h"
#include "nav/wind.h"

namespace trijet {

void advanceClock(FlightState& s, TextScreen& screen) {
    s.elapsedFrames = addSat(s.elapsedFrames, 1);
    if (s.elapsedFrames <= 15) return;

    // Printed before it is advanced: the 16th frame shows 00:00:00.
    screen.setCursor(1, 1);
    screen.setColour(Normal);
    // Keeps the hours to two digits: hour 100 shows as 00.
    screen.printFixedDigits(s.clockHours % 100, 2);
    screen.printText(":");
    screen.printFixedDigits(s.clockMinutes, 2);
    screen.printText(":");
    screen.printFixedDigits(s.clockSeconds, 2);

    // The carry runs upwards: after 00:59:59 is printed, both lower counters return to 0 and the
    // hour becomes 1.
    if (++s.clockSeconds >= 60) {
        s.clockSeconds = 0;
        if (++s.clockMinutes >= 60) {
            s.clockMinutes = 0;
            s.clockHours = addSat(s.clockHours, 1);
        }
    }
}

void advanceRotor(FlightState& s) {
    // Cycles through 1 to 6; the 7 is replaced before anyone reads it.
    if (++s.framePhase >= 7) s.framePhase = 1;
}

bool commandSectionRuns(const FlightState& s, const KeyboardBuffer& keys) {
    // The negation makes an angle of attack exactly at the stall angle count as stalled, so the
    // section then runs without a key.
    return keys.keyboardPending() || !(static_cast<float>(s.stallAngle) > s.angleOfAttack);
}

FrameResult runFrame(FlightState& s, Console& con, const FlightWatchers& watchers) {
    advanceClock(s, con.screen);                                                    // 1
    watchers.framePacing(s.elapsedFrames);
    countedPause(con, s.frameDelay);                                                // 2
    runEnginesAndFuel(s, con.screen);                                               // 3
    // Must be read before integrateFlight moves the aircraft. Above 0 here and exactly 0
    // afterwards marks the one frame of touchdown; a frame that starts on the ground never counts
    // as an arrival.
    const bool airborne = s.altitudeFt > 0.0f;
    if (auto ending = integrateFlight(s, con.random)) return FrameResult::ended(*ending);  // 4
    const bool arrived = airborne && s.altitudeFt == 0.0f;  // judged in this frame, at step 13
    if (auto ending = checkStall(s, con)) return FrameResult::ended(*ending);       // 5
    computeWindTriangle(s);                                                         // 6
    showFlightReadouts(s, con.screen);                                              // 7
    advanceRotor(s);                                                                // 8
    // The rotor spreads the work: the wind aloft is updated every sixth frame, the pointers are
    // drawn every third.
    if (s.framePhase == 2) updateWindAloft(s);                                      // 9
    if (s.framePhase == 3 || s.framePhase == 6) showPointers(s, con.screen);        // 10
    integratePosition(s);                                                           // 11
    computeStation(s, con.screen);                                                  // 12
    if (auto ending = evaluateRunway(s, con, arrived)) return FrameResult::ended(*ending);  // 13
    updateConfiguration(s, con);                                                    // 14
    // Leaves out steps 16 to 21 altogether, so the attitude readouts are not updated in such a
    // frame either.
    if (!commandSectionRuns(s, con.keyboard)) return FrameResult::goOn();           // 15
    scanKeyboard(s, con.keyboard);                                                  // 16
    // A restart leaves before the keys are decoded or the buffer cleared; any other result carries
    // on with the frame.
    if (handleSpecialPairs(s, con) == SpecialPair::Restart) return FrameResult::restart();
    decodeCommandKeys(s);
    clearFirstCommandStatus(s, con);
    clearKeyboardBuffer(con.keyboard);                                              // 17
    selectStations(s, con.screen);                                                  // 18
    handleCommands(s, con.screen);                                                  // 19
    requestDecrab(s);
    selectLandingRunway(s, con);                                                    // 20
    updateAttitudeReadouts(s, con.screen);                                          // 21
    return FrameResult::goOn();
}

namespace {

// Frames until one does not go on. A quit from one of them is told while the state still lives.
FrameResult framesUntilTheEnd(FlightState& s, Console& con, const FlightWatchers& watchers) {
    try {
        for (;;) {
            const FrameResult r = runFrame(s, con, watchers);
            if (r.kind != FrameResult::Kind::Continue) return r;
            watchers.frameEnded();
        }
    } catch (const QuitProgram&) {
        watchers.flightQuit();
        // Passed on so that fly never reaches flightEnded: a quit is told as flightQuit alone.
        throw;
    }
}

}  // namespace

void fly(FlightState& s, Console& con, const FlightWatchers& watchers) {
    watchers.flightStarted();
    const FrameResult r = framesUntilTheEnd(s, con, watchers);
    // Told before the ending is played. A restart carries no outcome, so the watchers get none and
    // no ending is shown.
    watchers.flightEnded(r.outcome);
    if (r.outcome) endFlight(*r.outcome, con);
}

}  // namespace trijet
