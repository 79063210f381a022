/*
 * Checks which cell indices cellsToSend picks when a new picture is compared with what the
 * terminal shows. Each case edits a copy of a blank screen and expects the changed cells in rising
 * order, or every cell when the last argument says that the shown contents are not known.
 */
#include "platform/terminal/changed_cells.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace trijet {
namespace {

TEST(CellsToSend, OnlyCellsThatDifferInCharacterOrAttributeInScreenOrder) {
    struct Case {
        const char* what;
        // An even offset is a character and the odd one after it its attribute, so offset 161
        // belongs to cell 80.
        std::vector<std::pair<int, uint8_t>> edits;  // (byte offset, value) over what is shown
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"written with what it shows", {{0, ' '}, {1, kNormal}}, {}},
        {"a character", {{0, 'A'}}, {0}},
        {"an attribute alone", {{2 * 1999 + 1, kReverse}}, {1999}},
        {"both of one cell", {{160, 'B'}, {161, kBright}}, {80}},
        {"end and start of a row, out of order", {{2 * 80, 'x'}, {2 * 79 + 1, kReverse}, {2 * 5, 'y'}}, {5, 79, 80}},
    };
    const Cells shown = TextScreen().cells();  // blanks in Normal
    for (const Case& c : cases) {
        Cells picture = shown;
        for (const auto& [at, value] : c.edits) picture[static_cast<std::size_t>(at)] = value;
        EXPECT_EQ(cellsToSend(picture, shown, true), c.expected) << c.what;
    }
}

TEST(CellsToSend, EveryCellWhenWhatTheTerminalShowsIsNotKnown) {
    const Cells cells = TextScreen().cells();
    // Both pictures are the same, so only the false can bring cells back.
    const std::vector<int> all = cellsToSend(cells, cells, false);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kRows * kColumns));
    for (int i = 0; i < kRows * kColumns; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace trijet
