/*
 * Advances the aircraft by one explicit one-second step, so an acceleration is added to a velocity
 * without a time factor. Control runs from thrust and drag through the horizontal motion and
 * heading to lift, vertical motion, and finally the speeds and angles. The state record carries
 * the feedback: forces are built from values left by the last call, and the closing lines replace
 * them for the next. Moving an assignment above one of its readers therefore changes the flight,
 * even where the formula stays the same.
 */
#include "core/flight_model.h"

#include <cmath>

#include "console/numeric.h"
#include "core/compass.h"
#include "core/initialise.h"
#include "core/stall.h"

namespace trijet {
namespace {

using S = FlightState;
constexpr float kDegToRad = S::degToRad;
constexpr float kQuarterTurn = 90.0f * kDegToRad;

// Gives 0 for 0; a zero bank or steering angle then points its side force along the heading,
// harmless because that force is 0 too.
float sign(float x) { return static_cast<float>((x > 0.0f) - (x < 0.0f)); }

float seventhPower(float x) {
    float x2 = x * x;
    return x2 * x2 * x2 * x;  // keeps the sign
}

float fifthPower(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}

// The wheels on the runway: 0.06 of the load at standstill, falling to 0.02 at speed.
float frictionLimitFor(float weight, float lift, float groundSpeed) {
    float gs2 = groundSpeed * groundSpeed;
    return 0.02f * (weight - lift) * (gs2 + 15.0f) / (gs2 + 5.0f);
}

// The state keeps the friction between frames, so a branch that assigns nothing leaves the last
// value acting.
void updateGroundFriction(FlightState& s) {
    if (s.altitudeM > 0.0f) {
        s.groundFriction = 0.0f;
        return;
    }
    float limit = frictionLimitFor(s.weight, s.lift, s.groundSpeed);
    if (s.ilsMode == 0) {
        // The wheels hold the aircraft against a thrust below break-away; a larger thrust
        // leaves the last holding force in place for the rest of the roll.
        if (s.thrust > 0.0f && s.thrust < limit) s.groundFriction = s.thrust;
    } else {
        // Scaling by the speed below 1 m/s lets the friction vanish at standstill and meets the
        // full limit at 1 m/s without a step.
        s.groundFriction = s.groundSpeed > 1.0f ? limit : s.groundSpeed * limit;
    }
}

float brakeForceFor(const FlightState& s) {
    if (s.wheelBrakes != 1 || s.altitudeFt != 0.0f) return 0.0f;
    // Fading towards standstill, so the brakes never push the aircraft backwards.
    float fade = s.groundSpeed > 5.0f ? 1.0f : s.groundSpeed * 0.2f;
    // With ilsMode 0 the reference mass is braked, with 1 the actual one. At 200000 kg and full
    // fade that is 500000 N (2.5 m/s²) against 400000 N (2 m/s²).
    float brakedMass = S::referenceMass - static_cast<float>(s.ilsMode) * (S::referenceMass - s.grossMass);
    return 2.0f * brakedMass * fade;
}

}  // namespace

// Gives 1 at ground level, 0.5 at 6720 m (13440 / 26880) and 0 at the density height.
float densityRatioAt(float altitudeM) {
    return (S::densityHeight - altitudeM) / (S::densityHeight + altitudeM);
}

// N1 counts in percent squared, which the 0.0001 brings back to a fraction: 100 % on three engines
// at Mach 0, factor and density 1, gives 3 x 234000 = 702000 N.
float engineThrust(int16_t n1Setting, int16_t runningEngines, float mach, float reverseFactor, float densityRatio) {
    int n1Squared = n1Setting * std::abs(static_cast<int>(n1Setting));  // keeps the sign of reverse
    float machFactor = 1.0f - 0.9f * mach + 0.5f * mach * mach;
    return static_cast<float>(n1Squared * runningEngines) * machFactor * 0.0001f * reverseFactor *
           S::ratedThrust * densityRatio;
}

// Ground effect takes up to 0.02 off the factor: 0.0276 on the ground, 0.0376 at 25 ft, and the
// full 0.0476 from 50 ft without a step.
float inducedDragFactorAt(float altitudeFt) {
    if (altitudeFt > S::groundEffectHeight) return 0.0476f;
    return 0.0476f - 0.02f * (1.0f - altitudeFt / S::groundEffectHeight);
}

// Lift and excess Mach multiply each other: a coefficient of 0.5 at Mach 0.96 gives about 1.94 x
// 19 = 37 counts, or 0.037 of drag coefficient.
float waveDragCounts(float mach, float liftCoefficient) {
    float cl2 = liftCoefficient * liftCoefficient;
    float beyond = mach - S::criticalMach;
    return (cl2 * cl2 * cl2 * 60.0f + 1.0f) * (beyond * beyond * 1800.0f + 1.0f);
}

float groundEffectLiftAt(float altitudeFt) {
    if (altitudeFt < S::groundEffectHeight) return 1.05f - 0.0016f * altitudeFt;
    return 1.0f;
}

std::optional<Outcome> integrateFlight(FlightState& s, RandomGenerator& random) {
    // The Mach number, lift coefficient, angle of attack, airspeed, lift, flight-path angle and
    // altitude that the forces use are the previous frame's: each is read before it is replaced.
    const float mach = s.machNumber;
    const float alpha = s.angleOfAttack;

    // 1-2
    s.densityRatio = densityRatioAt(s.altitudeM);
    const float halfAirDensity = s.densityRatio * 0.6113f;
    s.thrust = engineThrust(s.n1Setting, s.runningEngines, mach, s.reverseFactor, s.densityRatio);

    // 3
    const float bank = s.bankAngle * kDegToRad;
    const float headingRad = s.heading * kDegToRad;
    const float gamma = s.flightPathAngle * kDegToRad;
    const float pitch = s.pitchAngle * kDegToRad;
    const float cosGamma = cosF(gamma);
    const float sinGamma = sinF(gamma);

    // 4-5
    const float inducedDragFactor = inducedDragFactorAt(s.altitudeFt);
    if (mach > S::criticalMach) {
        s.machDrag = waveDragCounts(mach, s.liftCoefficient);
        // Leaving here skips the motion update below, while density ratio, thrust and wave drag
        // already hold this frame's values.
        if (auto ending = highSpeedStall(s)) return ending;
    }

    // 6-7: one engine of the outer pair out adds 8 % asymmetry drag.
    const float asymmetry = s.engine1Running != s.engine3Running ? 1.08f : 1.0f;
    const float counts = static_cast<float>(s.gearPosition + s.configDrag + s.airbrakeDrag) + s.machDrag;
    const float dragCoefficient = (counts * 0.001f + inducedDragFactor * s.liftCoefficient * s.liftCoefficient +
                                   static_cast<float>(s.highAlphaDrag) * seventhPower(alpha) * 1E-12f) *
                                  asymmetry;
    const float drag = static_cast<float>(S::wingArea) * halfAirDensity * s.airspeedSquared * dragCoefficient;

    // 8-9
    updateGroundFriction(s);
    const float brakeForce = brakeForceFor(s);

    // 10-13
    const float dragAlong = s.groundSpeed > 1.0f ? drag * cosGamma : 0.0f;
    const float accelAlong =
        (s.thrust * cosF(pitch) - s.lift * sinGamma - dragAlong - brakeForce - s.groundFriction) / s.grossMass;
    // Turn and steering accelerations are magnitudes only; the quarter turn added by the sign of
    // bank or steering gives the side. Without fabs a left bank would count its sign twice and
    // push right.
    const float accelTurn = std::fabs(sinF(bank) * s.lift * cosGamma / s.grossMass);
    const float accelSteer = std::fabs(s.groundSpeed * s.groundSpeed * s.steering * kDegToRad / 15.0f);
    const float turnSide = headingRad + sign(s.bankAngle) * kQuarterTurn;
    s.accelNorth = cosF(headingRad) * accelAlong + cosF(turnSide) * accelTurn;
    s.accelEast = sinF(headingRad) * accelAlong + sinF(turnSide) * accelTurn;

    // 14: the request turns the previous frame's speed onto the runway direction.
    float velocityHeading = headingRad;
    // Only the direction of the velocity changes, its size is kept. The accelerations above still
    // follow the old heading, while the steering below acts across the new one. Clearing the
    // request makes it work once.
    if (s.decrabRequest == 1) {
        float direction = static_cast<float>(s.runwayHeading + randomInt(random, 3) - 3);
        velocityHeading = direction * kDegToRad;
        s.velocityNorth = cosF(velocityHeading) * s.horizontalSpeed;
        s.velocityEast = sinF(velocityHeading) * s.horizontalSpeed;
        s.decrabRequest = 0;
    }

    // 15-17
    const float steerSide = velocityHeading + sign(s.steering) * kQuarterTurn;
    s.velocityNorth = s.velocityNorth + cosF(steerSide) * accelSteer + s.accelNorth;
    s.velocityEast = s.velocityEast + sinF(steerSide) * accelSteer + s.accelEast;
    // directionOf divides by the north component, and 0 / 0 would make the heading NaN.
    if (s.velocityNorth == 0.0f) s.velocityNorth = S::epsilon;
    s.horizontalSpeedSquared = s.velocityNorth * s.velocityNorth + s.velocityEast * s.velocityEast;
    s.horizontalSpeed = sqrtF(s.horizontalSpeedSquared);
    // The nose follows the velocity; at 1 m/s or less the old heading stays, as the direction of
    // so small a vector means little.
    if (s.horizontalSpeed > 1.0f) s.heading = directionOf(s.velocityNorth, s.velocityEast);
    s.headingDisplay = displayedHeading(s.heading, s.magneticVariation);

    // 18-20
    const float groundEffectLift = groundEffectLiftAt(s.altitudeFt);
    // The root is the compressibility correction. Its seventh-power Mach term keeps the radicand
    // above 0.56, where 1 - M² alone would reach 0 at Mach 1.
    float liftCoefficient = (static_cast<float>(s.liftBase) * 0.01f + static_cast<float>(S::liftSlope) * alpha * 0.001f -
                             static_cast<float>(s.liftCurvature) * fifthPower(alpha) * 1E-09f) /
                            sqrtF(1.0f - mach * mach + fifthPower(mach) * mach * mach);
    // Past the stall angle the fifth-power loss can outgrow the linear gain, so lift stops at zero
    // there; negative lift at low or negative angles stays.
    if (liftCoefficient < 0.0f && alpha > static_cast<float>(s.stallAngle)) liftCoefficient = 0.0f;
    s.liftCoefficient = liftCoefficient;
    s.lift = static_cast<float>(S::wingArea) * halfAirDensity * groundEffectLift * liftCoefficient * s.airspeedSquared;

    // 21-23: the altitude test of 22 is still the one at the start of the frame.
    float verticalAccel = (s.lift * cosF(bank) * cosGamma - drag * sinGamma + s.thrust * sinF(pitch) - s.weight) /
                          s.grossMass;
    s.verticalSpeed = s.verticalSpeed + verticalAccel;
    s.verticalSpeedFpm = s.verticalSpeed * 196.72f;
    // In the frame that reaches the ground this test still sees the height above it, so the sink
    // rate survives that call and is zeroed only in the next.
    if (s.verticalSpeed <= 0.0f && s.altitudeM <= 0.0f) {
        verticalAccel = 0.0f;
        s.verticalSpeed = 0.0f;
        s.verticalSpeedFpm = 0.0f;
    }
    s.altitudeM = s.altitudeM + s.verticalSpeed + 0.5f * verticalAccel;
    s.altitudeFt = s.altitudeM * 3.2787f;
    // The exact 0 matters: brakeForceFor compares the height in feet with 0.
    if (s.altitudeM <= 0.0f) {
        s.altitudeM = 0.0f;
        s.altitudeFt = 0.0f;
    }

    // 24-26: the indicated airspeed still takes the previous frame's Mach number. Above the
    // density height the ratio turns negative; the instrument then reads 0.
    s.airspeedSquared = s.verticalSpeed * s.verticalSpeed + s.horizontalSpeedSquared;
    s.trueAirspeed = sqrtF(s.airspeedSquared);
    s.trueAirspeedKnots = roundToInt16(S::msToKnots * s.trueAirspeed);
    const float pitotFactor = (1.0f + 0.25f * mach * mach) * s.densityRatio;
    s.indicatedAirspeed = roundToInt16(static_cast<float>(s.trueAirspeedKnots) * sqrtF(std::fmax(pitotFactor, 0.0f)));
    // Uses the new altitude: the speed of sound falls from 340 m/s on the ground to 296 m/s at
    // 10000 m.
    s.machNumber = s.trueAirspeed / (340.0f - 0.0044f * s.altitudeM);

    // 27-28
    s.flightPathAngle = atanF(s.verticalSpeed / (s.horizontalSpeed + S::epsilon)) / kDegToRad;
    s.angleOfAttack = s.pitchAngle - s.flightPathAngle + 2.0f;
    return std::nullopt;
}

}  // namespace trijet
