/*
 * Works out the blink's phase from the time since its start, and looks for blinking cells.
 */
#include "platform/terminal/software_blink.h"

namespace trijet {

bool BlinkBeat::shownAt(Clock::time_point t) const {
    if (t < start_) return true;
    return (t - start_) / kHalfPeriod % 2 == 0;
}

BlinkBeat::Clock::time_point BlinkBeat::nextChange(Clock::time_point t) const {
    if (t < start_) return start_ + kHalfPeriod;
    // Strictly after `t`: with a 200 ms half period, 200 ms in gives 400.
    return start_ + ((t - start_) / kHalfPeriod + 1) * kHalfPeriod;
}

bool anyCellBlinks(const std::array<uint8_t, kCellBytes>& cells) {
    for (std::size_t at = 1; at < cells.size(); at += 2) {
        if (cells[at] & 0x80) return true;
    }
    return false;
}

}  // namespace trijet
