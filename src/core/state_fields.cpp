#include "core/state_fields.h"

#include <array>
#include <cstddef>
#include <utility>

#include "console/decimal.h"

namespace trijet {
namespace {

#define FIELD(name) StateField{#name, &FlightState::name}

// One line per line of FlightState, in its order.
constexpr std::array kFields{
    // The flight model (step 4, core/flight_model)
    FIELD(altitudeM),
    FIELD(altitudeFt),
    FIELD(verticalSpeed),
    FIELD(verticalSpeedFpm),
    FIELD(velocityNorth),
    FIELD(velocityEast),
    FIELD(horizontalSpeed),
    FIELD(horizontalSpeedSquared),
    FIELD(accelNorth),
    FIELD(accelEast),
    FIELD(airspeedSquared),
    FIELD(trueAirspeed),
    FIELD(trueAirspeedKnots),
    FIELD(indicatedAirspeed),
    FIELD(machNumber),
    FIELD(densityRatio),
    FIELD(heading),
    FIELD(headingDisplay),
    FIELD(flightPathAngle),
    FIELD(angleOfAttack),
    FIELD(thrust),
    FIELD(lift),
    FIELD(liftCoefficient),
    FIELD(machDrag),
    FIELD(groundFriction),
    // The wind triangle (step 6, nav/wind): the motion over the ground
    FIELD(groundSpeed),
    FIELD(groundSpeedKnots),
    FIELD(groundTrack),
    FIELD(trackDisplay),
    FIELD(windAngle),
    // Engines and fuel (step 3, core/engines; the commands start, stop and reverse)
    FIELD(engine1Running),
    FIELD(engine2Running),
    FIELD(engine3Running),
    FIELD(runningEngines),
    FIELD(n1Setting),
    FIELD(n1Display),
    FIELD(reverseFactor),
    FIELD(reverseSelected),
    FIELD(exhaustTemp),
    FIELD(overheatTotal),
    FIELD(fuelFlow),
    FIELD(grossMass),
    FIELD(fuelMass),
    FIELD(weight),
    // The pilot's commands (step 19, controls/commands; K by nav/approach)
    FIELD(pitchAngle),
    FIELD(bankAngle),
    FIELD(steering),
    FIELD(flapSetting),
    FIELD(slatSetting),
    FIELD(gearLever),
    FIELD(airbrakeDrag),
    FIELD(wheelBrakes),
    FIELD(ilsMode),
    FIELD(decrabRequest),
    FIELD(frameDelay),
    // The configuration (step 14, controls/configuration)
    FIELD(configDrag),
    FIELD(highAlphaDrag),
    FIELD(gearPosition),
    FIELD(liftBase),
    FIELD(liftCurvature),
    FIELD(stallAngle),
    FIELD(lastFlapSetting), FIELD(lastSlatSetting),
    FIELD(speedV1), FIELD(speedVR), FIELD(speedV2), FIELD(speedVat),
    FIELD(massRatio),
    // The weather and the failure drawn for the flight (core/initialise, nav/weather)
    FIELD(surfaceWindSpeed),
    FIELD(windDirectionBase),
    FIELD(windVeer),
    FIELD(upperWindSpeed),
    FIELD(jetStreamSpeed),
    FIELD(jetStreamDirection),
    FIELD(failureScenario),
    FIELD(failureTime),
    FIELD(failureAltitudeLow),
    FIELD(failureAltitudeHigh),
    // The wind aloft (step 9, nav/wind): the wind at the aircraft's height
    FIELD(windDirection),
    FIELD(windSpeedNow),
    FIELD(windDirectionNow),
    FIELD(magneticVariation),
    FIELD(upperWindDirection),
    FIELD(layerFraction),
    // The position (step 11, nav/position; the departure puts it on the runway)
    FIELD(latitude),
    FIELD(longitude),
    FIELD(latitudeSingle),
    FIELD(longitudeSingle),
    // The stations tuned (step 18, nav/stations) and their records read
    FIELD(vor1Station), FIELD(vor2Station), FIELD(adfStation),
    FIELD(vor1Lat), FIELD(vor1Lon), FIELD(vor2Lat), FIELD(vor2Lon), FIELD(adfLat), FIELD(adfLon),
    FIELD(vor1Variation),
    FIELD(vor2Variation),
    FIELD(mapScale),
    // The radios (step 12, nav/radios; the approach shares the working values)
    FIELD(stationBearing),
    FIELD(dmeDistance),
    FIELD(relativeBearing),
    FIELD(navPointLat), FIELD(navPointLon),
    FIELD(navPointVariation),
    FIELD(northOffset), FIELD(eastOffset),
    FIELD(plotRadius),
    FIELD(plotAngle),
    FIELD(vor1MarkerX), FIELD(vor1MarkerY), FIELD(vor2MarkerX), FIELD(vor2MarkerY), FIELD(adfMarkerX), FIELD(adfMarkerY),
    // The runway (nav/runways: the departure's, then the one chosen in step 20)
    FIELD(departureChoice),
    FIELD(maxTakeOffWeight),
    FIELD(runwayRecord),
    FIELD(runwayHeading),
    FIELD(runwayLength),
    FIELD(runwayFarLat), FIELD(runwayFarLon),
    FIELD(runwayThresholdLat), FIELD(runwayThresholdLon),
    FIELD(runwaySelectedOnce),
    // The approach and the arrival (step 13, nav/approach)
    FIELD(runwayDistance),
    FIELD(farPointBearing),
    FIELD(localizerDeviation),
    FIELD(lateralOffset),
    FIELD(glideAngle),
    FIELD(glideSlopeDeviation),
    FIELD(heavyTouchdown),
    FIELD(decisionHeight),
    FIELD(overshootCount),
    // The landing (step 13, nav/landing_figures): the last arrival, the stop after it
    FIELD(touchdownCount),
    FIELD(touchdownVerticalSpeed),
    FIELD(touchdownIas),
    FIELD(touchdownIasOverVat),
    FIELD(touchdownPastStart),
    FIELD(touchdownPastPoint),
    FIELD(touchdownCentreOffset),
    FIELD(touchdownCrab),
    FIELD(touchdownPitch),
    FIELD(touchdownBank),
    FIELD(touchdownGear),
    FIELD(touchdownFlaps),
    FIELD(rollStopped),
    FIELD(rollDistanceUsed),
    FIELD(rollRunwayLeft),
    // The frame's clock and rotor (steps 1 and 8, cycle/frame)
    FIELD(elapsedFrames),
    FIELD(clockHours), FIELD(clockMinutes), FIELD(clockSeconds),
    FIELD(framePhase),
    // Panel marks: where a drawing step left a moving mark, to blank it the next time
    FIELD(horizonRow1), FIELD(horizonRow2), FIELD(horizonRow3), FIELD(horizonRow4),
    FIELD(horizonCentreRow),
    FIELD(n1MarkerRow),
    FIELD(lastHeading),
    FIELD(iasMarkerRow),
    FIELD(compassPointerX), FIELD(compassPointerY),
    FIELD(slatMarkerRow), FIELD(flapMarkerRow),
    FIELD(ilsMarkerY), FIELD(ilsMarkerX),
    // The key pair (step 16, controls/scanner)
    FIELD(keyScan1), FIELD(keyScan2),
    FIELD(spaceHeld),
    FIELD(keyGroupA), FIELD(keyGroupB), FIELD(arrowKeys), FIELD(digitKeys), FIELD(digitKeysHigh), FIELD(keyGroupC), FIELD(keyGroupD),
    FIELD(checksComplete),
    // The preparation (cycle/preparation)
    FIELD(payload),
    FIELD(maxFuelLoad),
    // Texts built at start-up (cycle/start_up)
    FIELD(panelFrameRow),
};

#undef FIELD

// Converts to any type: brace-initialising an aggregate with N of these compiles exactly when it
// has at least N members (FlightState has no arrays or bases that would take several).
struct AnyMember {
    template <class T>
    operator T() const;
};

template <std::size_t>
using AnyMemberAt = AnyMember;

template <class T, std::size_t N>
constexpr bool initialisableWith() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return requires { T{AnyMemberAt<I>{}...}; };
    }(std::make_index_sequence<N>{});
}

// The largest N that initialises T, between `low` (known to) and `high` (known not to).
template <class T, std::size_t low, std::size_t high>
constexpr std::size_t memberCount() {
    if constexpr (high - low <= 1) {
        return low;
    } else {
        constexpr std::size_t middle = (low + high) / 2;
        if constexpr (initialisableWith<T, middle>()) return memberCount<T, middle, high>();
        else return memberCount<T, low, middle>();
    }
}

// The macro writes each name with its member, so names all different and as many of them as
// FlightState has members mean that every member is in the list, once.
template <std::size_t N>
constexpr bool namesDistinct(const std::array<StateField, N>& fields) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (fields[i].name == fields[j].name) return false;
        }
    }
    return true;
}

static_assert(namesDistinct(kFields), "a field is in this list twice");
static_assert(!initialisableWith<FlightState, 1024>());
static_assert(memberCount<FlightState, 0, 1024>() == kFields.size(),
              "FlightState has a field that this list lacks: add it above");


}  // namespace

std::span<const StateField> stateFields() { return kFields; }

const StateField* findStateField(std::string_view name) {
    for (const StateField& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::string fieldValue(const StateField& field, const FlightState& s) {
    struct Show {
        const FlightState& s;
        std::string operator()(int16_t FlightState::*m) const { return std::to_string(s.*m); }
        std::string operator()(float FlightState::*m) const { return decimalDigits(s.*m, 9); }
        std::string operator()(double FlightState::*m) const { return decimalDigits(s.*m, 17); }
        std::string operator()(std::string FlightState::*m) const { return s.*m; }
    };
    return std::visit(Show{s}, field.member);
}

}  // namespace trijet
