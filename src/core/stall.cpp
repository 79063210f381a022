/*
 * Compares the angle of attack with limits built on the stall angle, and the Mach number with one
 * that falls as lift rises, to give a warning level, a nose drop or the end of the flight.
 */
#include "core/stall.h"

#include "console/numeric.h"

namespace trijet {
namespace {

// Past buffet + 3 the nose drops; past buffet + 13 the aircraft is lost.
constexpr int kDeepStallMargin = 3;
constexpr int kLostMargin = 13;

}  // namespace

int16_t buffetAngleFor(const FlightState& s) {
    return static_cast<int16_t>(s.stallAngle + (s.slatSetting == 0 ? 4 : 5));
}

StallWarning stallWarningFor(const FlightState& s) {
    const float alpha = s.angleOfAttack;
    const auto stallAngle = static_cast<float>(s.stallAngle);
    if (s.altitudeFt > 0.0f && alpha < stallAngle) return StallWarning::Cleared;
    const auto buffetAngle = static_cast<float>(buffetAngleFor(s));
    if (alpha >= stallAngle && alpha < buffetAngle) return StallWarning::Buffet;
    if (alpha >= buffetAngle) return StallWarning::Stall;
    // Reached at altitude 0 or below with alpha under the stall angle.
    return StallWarning::Unchanged;
}

std::optional<Outcome> stallAftermath(FlightState& s) {
    const float alpha = s.angleOfAttack;
    const auto buffetAngle = static_cast<float>(buffetAngleFor(s));
    // With stallAngle 10 and slats at 0 the buffet angle is 14: alpha 20 exceeds 17 and takes
    // floor(20 * 0.25) = 5 off the pitch. Above 27 the flight ends as well.
    if (alpha > buffetAngle + kDeepStallMargin) s.pitchAngle -= static_cast<float>(floorToInt16(alpha * 0.25f));
    if (alpha > buffetAngle + kLostMargin) return Outcome::LowSpeedStall;
    return std::nullopt;
}

std::optional<Outcome> highSpeedStall(const FlightState& s) {
    if (s.machNumber > (29.0f - s.liftCoefficient) / 30.0f) return Outcome::HighSpeedStall;
    return std::nullopt;
}

}  // namespace trijet
