#include "cockpit/attitude.h"

#include <cmath>
#include <string_view>

#include "console/formats.h"
#include "console/glyphs.h"
#include "console/numeric.h"

namespace trijet {
namespace {

std::string_view signArrow(float value, std::string_view positive, std::string_view negative,
                           std::string_view zero) {
    if (value > 0.0f) return positive;
    if (value < 0.0f) return negative;
    return zero;
}


struct HorizonSegment {
    int16_t FlightState::*row;
    int column;
    int bankSign;  // +1: moves down in a right bank, -1: up
    bool outer;
};

// Left to right; the outer pair moves twice as far with bank as the inner pair, and each
// segment has its own edge of the box past which it is not drawn.
constexpr HorizonSegment kSegments[] = {
    {&FlightState::horizonRow1, 32, +1, true},
    {&FlightState::horizonRow2, 38, +1, false},
    {&FlightState::horizonRow3, 46, -1, false},
    {&FlightState::horizonRow4, 52, -1, true},
};

}  // namespace

void updateAttitudeReadouts(FlightState& s, TextScreen& t) {
    t.setColour(Bright);
    t.setCursor(1, 35);
    t.printFormatted(fmtA, std::fabs(s.pitchAngle));
    t.printText(signArrow(s.pitchAngle, arrowUp, arrowDown, " "));

    // The bank never reaches three digits, so its arrow only ever covers a blank.
    t.setCursor(1, 43);
    t.printFormatted(fmtF, std::fabs(s.bankAngle));
    t.printAt(1, 46, "/");
    t.printAt(1, 43, signArrow(s.bankAngle, arrowRight, arrowLeft, " "));
    t.setColour(Normal);

    // Steering shows only while rolling level on the wheels with the gear down and locked; a
    // nose lifting for rotation blanks it, and in the air it keeps its last figure.
    const bool onTheGround = s.altitudeFt == 0.0f;
    if (onTheGround && s.pitchAngle == 0.0f && s.gearPosition == FlightState::gearDown) {
        t.setCursor(12, 49);
        t.printFormatted("#.#", std::fabs(s.steering));
    } else if (onTheGround && s.pitchAngle < 6.0f) {
        t.printAt(12, 49, "   ");
    }
    if (onTheGround && s.pitchAngle == 0.0f) t.printAt(2, 43, signArrow(s.steering, arrowRight, arrowLeft, "  "));

    // The horizon in half rows: one per 3 degrees of pitch, one per 7 (outer) or 14 (inner)
    // degrees of bank.
    const int16_t pitchOffset = roundToInt16(s.pitchAngle / 3.0f);
    const int16_t outerBankOffset = roundToInt16(s.bankAngle / 7.0f);
    const int16_t innerBankOffset = roundToInt16(s.bankAngle / 14.0f);
    s.horizonCentreRow = static_cast<int16_t>(pitchOffset + 13);

    for (const HorizonSegment& seg : kSegments) {
        int16_t& row = s.*seg.row;
        t.printAt(row, seg.column, " ");
        const int bankOffset = seg.bankSign * (seg.outer ? outerBankOffset : innerBankOffset);
        const int limit = seg.outer ? 12 : 10;
        if (std::abs(pitchOffset + bankOffset) >= limit) continue;  // erased, row kept for next time
        row = roundToInt16(static_cast<float>(s.horizonCentreRow + bankOffset) * 0.5f);
        t.printAt(row, seg.column, kThickBar.text());
    }
}

}  // namespace trijet
