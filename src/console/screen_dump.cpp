/*
 * Renders the cell memory in two passes over the same grid, glyphs first and attribute letters
 * second, so that a letter in the second block stands at the row and column of its character in
 * the first.
 */
#include "console/screen_dump.h"

#include "console/cp437.h"

namespace trijet {

char attributeLetter(uint8_t attribute) {
    switch (attribute) {
        case 0x07: return '.';
        case 0x70: return 'R';
        case 0x0F: return 'B';
        case 0xF0: return 'K';
        case 0x00: return '_';
        case 0x82: return 'L';
        default: return '?';
    }
}

std::string screenDump(const TextScreen& screen) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) text += cp437Glyph(screen.characterAt(row, column));
        text += '\n';
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) text += attributeLetter(screen.attributeAt(row, column));
        text += '\n';
    }
    // The blank line marks the end, so dumps printed one after another stay apart.
    text += '\n';
    return text;
}

}  // namespace trijet
