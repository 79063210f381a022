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

std::optional<Outcome> checkStall(FlightState& s, Console& con) {
    TextScreen& screen = con.screen;
    const float alpha = s.angleOfAttack;
    const auto stallAngle = static_cast<float>(s.stallAngle);

    if (s.altitudeFt > 0.0f && alpha < stallAngle) {
        screen.setColour(Normal);
        screen.setCursor(2, 36);
        screen.printSpaces(13);
        return std::nullopt;
    }

    // On the ground the checks run every frame: a warning shown before touchdown stays up.
    const auto buffetAngle = static_cast<float>(buffetAngleFor(s));
    screen.setColour(BlinkingReverse);
    screen.setCursor(2, 37);
    if (alpha >= stallAngle && alpha < buffetAngle) {
        screen.printText(" BUFFETING ");
        beep(con);
    } else if (alpha >= buffetAngle) {
        screen.printText("   STALL   ");
        beepTimes(con, 4);
        if (alpha > buffetAngle + kDeepStallMargin) s.pitchAngle -= static_cast<float>(floorToInt16(alpha * 0.25f));
    }
    screen.setColour(Normal);

    if (alpha > buffetAngle + kLostMargin) return Outcome::LowSpeedStall;
    return std::nullopt;
}

std::optional<Outcome> highSpeedStall(const FlightState& s) {
    if (s.machNumber > (29.0f - s.liftCoefficient) / 30.0f) return Outcome::HighSpeedStall;
    return std::nullopt;
}

}  // namespace trijet
