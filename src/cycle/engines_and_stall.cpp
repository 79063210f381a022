/*
 * Alternates the updates of engines and fuel with the readouts that show them, so the order of
 * calls decides which values a readout sees.
 */
#include "cycle/engines_and_stall.h"

#include "cockpit/readouts.h"
#include "core/engines.h"
#include "core/stall.h"

namespace trijet {

void runEnginesAndFuel(FlightState& s, TextScreen& screen) {
    screen.setColour(Normal);
    failEngineOne(s);
    if (heatEngines(s)) showOverheatMark(screen);
    burnFuel(s);
    if (stopEnginesWhenDry(s)) showFuelEmpty(screen);
    showMassAndFuel(s, screen);
    holdN1AtIdle(s);
    showN1Figures(s, screen);
    if (cancelReverseWhenSlow(s)) eraseReverseLabel(screen);
    showN1Pointers(s, screen);
    countRunningEngines(s);
    showEnginesOut(s, screen);
}

std::optional<Outcome> checkStall(FlightState& s, Console& con) {
    // Judged before stallAftermath, which may change the state the warning depends on.
    showStallWarning(stallWarningFor(s), con);
    return stallAftermath(s);
}

}  // namespace trijet
