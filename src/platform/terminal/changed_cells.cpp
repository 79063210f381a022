/*
 * Compares two screen pictures cell by cell and lists the indices of the cells to send.
 */
#include "platform/terminal/changed_cells.h"

namespace trijet {

std::vector<int> cellsToSend(const Cells& picture, const Cells& shown, bool shownKnown) {
    std::vector<int> cells;
    for (int i = 0; i < kRows * kColumns; ++i) {
        // A cell takes two bytes: cell 81 is bytes 162 and 163.
        const auto at = static_cast<std::size_t>(2 * i);
        if (!shownKnown || picture[at] != shown[at] || picture[at + 1] != shown[at + 1]) cells.push_back(i);
    }
    return cells;
}

}  // namespace trijet
