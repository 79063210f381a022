#pragma once
// Blinking for terminals that cannot blink: the terminal machine shows and hides the characters
// of blinking cells in turn, on a beat of its own, while it waits. The emulated screen is not
// touched: only what the terminal shows alternates.
#include <array>
#include <chrono>
#include <cstdint>

#include "console/text_screen.h"

namespace trijet {

class BlinkBeat {
public:
    using Clock = std::chrono::steady_clock;
    // Shown for 0.2 s, hidden for 0.2 s: two and a half blinks a second.
    static constexpr Clock::duration kHalfPeriod = std::chrono::milliseconds(kBlinkHalfPeriodMs);

    explicit BlinkBeat(Clock::time_point start = {}) : start_(start) {}

    // Whether blinking characters show at `t` (they do from the start for a half period).
    bool shownAt(Clock::time_point t) const;
    // The first moment after `t` at which they change.
    Clock::time_point nextChange(Clock::time_point t) const;

private:
    Clock::time_point start_;
};

// Whether any cell of the cell memory has the blink bit (bit 7) of its attribute set.
bool anyCellBlinks(const std::array<uint8_t, kCellBytes>& cells);

}  // namespace trijet
