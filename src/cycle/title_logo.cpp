/*
 * Turns a logo drawn as text into the offset and character pairs that the title screen writes to
 * cell memory. The conversion is checked at compile time: the number of blocks has to match the
 * array size declared in the header, and each block has to fall inside the title area.
 */
#include "cycle/title_logo.h"

#include "console/glyphs.h"

namespace trijet {
namespace {

// Drawn as text, one string per screen row from row 1, column 1: '#' full block, '_' lower
// half, '[' left half, ']' right half, '^' upper half.
constexpr std::array<std::string_view, 21> kArt{
    "                      __",
    "                      ###_",
    "                      #####____",
    "                    __#########]____________________________",
    "                     ^^########################################__",
    "                              ^^^^^^^^^^###^^^^^^###^^^^^^^^^^",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "            ^^^##^^^  ##^^^^#_   ^##^        ^##^  ##^^^^^^  ^^^##^^^",
    "               ##     ##    ##    ##          ##   ##           ##",
    "               ##     ##____#^    ##          ##   ##^^^^       ##",
    "               ##     ##  ^#_     ##     _    ##   ##           ##",
    "               ##     ##    ##   _##_    ^#___#^   ##______     ##",
    "",
    "",
    "",
};

// Zero stands for no block; blanks end up there, and both the count and the build skip them.
constexpr uint8_t blockOf(char c) {
    switch (c) {
        case '#': return kFullBlock;
        case '_': return kLowerHalf;
        case '[': return kLeftHalf;
        case ']': return kRightHalf;
        case '^': return kUpperHalf;
        default: return 0;
    }
}

constexpr std::size_t countBlocks() {
    std::size_t n = 0;
    for (std::string_view row : kArt) {
        for (char c : row) n += blockOf(c) != 0 ? 1 : 0;
    }
    return n;
}
// Fewer blocks would leave zeroed pairs at the end of the array, more would run past it.
static_assert(countBlocks() == kLogoPairs, "the logo is exactly 250 block characters");

constexpr std::array<LogoPair, kLogoPairs> buildLogo() {
    std::array<LogoPair, kLogoPairs> pairs{};
    std::size_t n = 0;
    for (std::size_t row = 0; row < kArt.size(); ++row) {
        // Rows may be shorter than 80 characters, since the offset comes from the indices: row 9,
        // column 6 gives 2 * (720 + 6) = 1452.
        for (std::size_t column = 0; column < kArt[row].size(); ++column) {
            uint8_t block = blockOf(kArt[row][column]);
            if (block == 0) continue;
            pairs[n++] = {static_cast<int16_t>(2 * (80 * row + column)), block};
        }
    }
    return pairs;
}

// Where the title may draw: rows 1-6 and 10-21, columns 7-75, offsets 22 to 3306.
constexpr bool withinTitleArea(const std::array<LogoPair, kLogoPairs>& pairs) {
    for (const LogoPair& p : pairs) {
        // Undoes the offset formula: 3306 is cell 1653, so row 21, column 54.
        int cell = p.offset / 2;
        int row = cell / 80 + 1;
        int column = cell % 80 + 1;
        bool rowAllowed = (row >= 1 && row <= 6) || (row >= 10 && row <= 21);
        if (!rowAllowed || column < 7 || column > 75 || p.offset < 22 || p.offset > 3306) return false;
    }
    return true;
}

}  // namespace

const std::array<LogoPair, kLogoPairs> titleLogo = buildLogo();
// Builds the logo again because titleLogo, being const and not constexpr, cannot be used in a
// constant expression.
static_assert(withinTitleArea(buildLogo()));

}  // namespace trijet
