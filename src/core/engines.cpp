#include "core/engines.h"

#include <cmath>

#include "cockpit/readouts.h"
#include "console/numeric.h"

namespace trijet {
namespace {

constexpr int16_t kTemperatureLimit = 600;
// Overheat built up past this destroys engine 1.
constexpr int16_t kOverheatDestroys = 1500;

bool engineOneFails(const FlightState& s) {
    if (s.n1Setting <= 70) return false;
    switch (s.failureScenario) {
        case 15: return s.elapsedFrames > s.failureTime;
        case 10: return s.altitudeFt > s.failureAltitudeLow;
        case 5: return s.altitudeFt > s.failureAltitudeHigh;
        default: return false;
    }
}

void updateTemperature(FlightState& s, TextScreen& screen) {
    // The change is the same for all three engines: hotter with thrust, cooler with height.
    int16_t change = roundToInt16(static_cast<float>(s.n1Setting) - 98.0f - s.altitudeFt / 3500.0f);
    s.exhaustTemp = addSat(s.exhaustTemp, change);
    s.overheatTotal = addSat(s.overheatTotal, change);
    if (s.exhaustTemp < 0) {
        s.exhaustTemp = 0;
        s.overheatTotal = 0;
    } else if (s.exhaustTemp > kTemperatureLimit) {
        s.exhaustTemp = kTemperatureLimit;
        screen.setCursor(1, 56);
        screen.printText("*");
        if (s.overheatTotal > kOverheatDestroys) s.engine1Running = 0;
    }
}

void burnFuel(FlightState& s) {
    // Thrust-specific consumption rising with Mach; in reverse the flow is that of the
    // un-halved thrust, so the division by the factor doubles it.
    float flow = (0.29f * s.machNumber + 0.37f) * std::fabs(s.thrust);
    s.fuelFlow = flow / (s.reverseFactor * FlightState::gravity);
    float burn = s.fuelFlow / 3600.0f;
    s.grossMass -= burn;
    s.fuelMass -= burn;
    s.weight = FlightState::gravity * s.grossMass;
}

void holdAtIdle(FlightState& s) {
    const int16_t idle = FlightState::idleN1;
    if (s.n1Setting >= -idle && s.n1Setting <= idle) {
        // A setting of 0 has no sign of its own; it counts as forward.
        s.n1Setting = s.n1Setting < 0 ? static_cast<int16_t>(-idle) : idle;
        s.n1Display = idle;
    } else {
        s.n1Display = static_cast<int16_t>(std::abs(s.n1Setting));
    }
}

void cancelReverseWhenSlow(FlightState& s, TextScreen& screen) {
    if (s.groundSpeedKnots >= kReverseCancelKnots || s.reverseSelected != 1) return;
    s.reverseSelected = 0;
    s.n1Setting = FlightState::idleN1;
    s.reverseFactor = 1.0f;
    screen.setCursor(12, 57);
    screen.printSpaces(9);
}

}  // namespace

void runEnginesAndFuel(FlightState& s, Console& con) {
    TextScreen& screen = con.screen;
    screen.setColour(Normal);

    if (engineOneFails(s)) s.engine1Running = 0;
    updateTemperature(s, screen);
    burnFuel(s);

    if (s.fuelMass < kUnusableFuel) {
        s.engine1Running = s.engine2Running = s.engine3Running = 0;
        screen.setCursor(3, 13);
        screen.printText("EMPTY");
    }
    showMassAndFuel(s, con);

    holdAtIdle(s);
    showN1Figures(s, con);
    cancelReverseWhenSlow(s, screen);
    showN1Pointers(s, con);
    s.runningEngines = static_cast<int16_t>(s.engine1Running + s.engine2Running + s.engine3Running);
    showEnginesOut(s, con);
}

}  // namespace trijet
