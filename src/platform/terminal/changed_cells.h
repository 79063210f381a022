#pragma once
// Which cells the terminal is sent: only those that differ from what it shows. Free of ncurses
// so that the choice can be tested alone.
#include <array>
#include <cstdint>
#include <vector>

#include "console/text_screen.h"

namespace trijet {

using Cells = std::array<uint8_t, kCellBytes>;

// The cells (0 to 1999, row after row, in that order) of `picture` whose character or attribute
// differs from `shown`; every cell when what the terminal shows is not known (`shownKnown`
// false: just opened, resized, or drawn over by something else).
std::vector<int> cellsToSend(const Cells& picture, const Cells& shown, bool shownKnown);

}  // namespace trijet
