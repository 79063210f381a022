#include "core/engines.h"

#include <cmath>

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

}  // namespace

void failEngineOne(FlightState& s) {
    if (engineOneFails(s)) s.engine1Running = 0;
}

bool heatEngines(FlightState& s) {
    // The change is the same for all three engines: hotter with thrust, cooler with height.
    int16_t change = roundToInt16(static_cast<float>(s.n1Setting) - 98.0f - s.altitudeFt / 3500.0f);
    s.exhaustTemp = addSat(s.exhaustTemp, change);
    s.overheatTotal = addSat(s.overheatTotal, change);
    if (s.exhaustTemp < 0) {
        s.exhaustTemp = 0;
        s.overheatTotal = 0;
        return false;
    }
    if (s.exhaustTemp <= kTemperatureLimit) return false;
    s.exhaustTemp = kTemperatureLimit;
    if (s.overheatTotal > kOverheatDestroys) s.engine1Running = 0;
    return true;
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

bool stopEnginesWhenDry(FlightState& s) {
    if (s.fuelMass >= kUnusableFuel) return false;
    s.engine1Running = s.engine2Running = s.engine3Running = 0;
    return true;
}

void holdN1AtIdle(FlightState& s) {
    const int16_t idle = FlightState::idleN1;
    if (s.n1Setting >= -idle && s.n1Setting <= idle) {
        // A setting of 0 has no sign of its own; it counts as forward.
        s.n1Setting = s.n1Setting < 0 ? static_cast<int16_t>(-idle) : idle;
        s.n1Display = idle;
    } else {
        s.n1Display = static_cast<int16_t>(std::abs(s.n1Setting));
    }
}

bool cancelReverseWhenSlow(FlightState& s) {
    if (s.groundSpeedKnots >= kReverseCancelKnots || s.reverseSelected != 1) return false;
    s.reverseSelected = 0;
    s.n1Setting = FlightState::idleN1;
    s.reverseFactor = 1.0f;
    return true;
}

void countRunningEngines(FlightState& s) {
    s.runningEngines = static_cast<int16_t>(s.engine1Running + s.engine2Running + s.engine3Running);
}

}  // namespace trijet
