/*
 * Writes characters and attributes into the cell memory through a shared cursor and current
 * colour. The print methods format into a buffer where needed and end in put, which fills one cell
 * and moves on; clearScreen and writeScreenByte reach the cells directly. These writes raise the
 * revision count, while cursor and colour changes leave it alone. The cursor is kept within rows 1
 * to 25 and columns 1 to 80, so the offset put computes lies inside the cells.
 */
#include "console/text_screen.h"

#include <algorithm>

namespace trijet {

TextScreen::TextScreen() {
    for (std::size_t i = 0; i < cells_.size(); i += 2) {
        cells_[i] = ' ';
        cells_[i + 1] = kNormal;
    }
}

// Blank cells take the current colour, so set the colour before clearing.
void TextScreen::clearScreen() {
    for (std::size_t i = 0; i < cells_.size(); i += 2) {
        cells_[i] = ' ';
        cells_[i + 1] = colour_;
    }
    row_ = 1;
    column_ = 1;
    ++revision_;
}

void TextScreen::setCursor(int row, int column) {
    setCursorRow(row);
    setCursorColumn(column);
}

void TextScreen::setCursorRow(int row) { row_ = std::clamp(row, 1, kRows); }
void TextScreen::setCursorColumn(int column) { column_ = std::clamp(column, 1, kColumns); }

// The screen never scrolls: nothing prints past the last row, and should anything try, the
// cursor stays on row 25 rather than leaving the screen.
void TextScreen::put(char c) {
    std::size_t at = cellOffset(row_, column_);
    cells_[at] = static_cast<uint8_t>(c);
    cells_[at + 1] = colour_;
    ++revision_;
    // Filling column 80 ends the line at once, so an endLine after a full row of 80 characters
    // skips a row.
    if (++column_ > kColumns) endLine();
}

void TextScreen::endLine() {
    column_ = 1;
    if (row_ < kRows) ++row_;
}

void TextScreen::printText(std::string_view text) {
    for (char c : text) put(c);
}

void TextScreen::printTextLine(std::string_view text) {
    printText(text);
    endLine();
}

void TextScreen::printInteger(int16_t n) {
    TextBuffer b;
    formatInteger(b, n);
    printText(b.view());
}

void TextScreen::printIntegerLine(int16_t n) {
    printInteger(n);
    endLine();
}

void TextScreen::printReal(float x) {
    TextBuffer b;
    formatReal(b, x);
    printText(b.view());
}

void TextScreen::printFormatted(std::string_view format, std::initializer_list<FormatArg> values) {
    TextBuffer b;
    formatFields(b, format, values);
    printText(b.view());
}

void TextScreen::printFormattedLine(std::string_view format, std::initializer_list<FormatArg> values) {
    printFormatted(format, values);
    endLine();
}

// A cursor already past the column goes to the next line first: from column 50, tabTo(10) ends the
// line and prints nine blanks there.
void TextScreen::tabTo(int column) {
    column = std::clamp(column, 1, kColumns);
    if (column_ > column) endLine();
    while (column_ < column) put(' ');
}

void TextScreen::printSpaces(int n) {
    for (int i = 0; i < n; ++i) put(' ');
}

void TextScreen::printFixedDigits(int v, int width) {
    TextBuffer b;
    formatFixedDigits(b, v, width);
    printText(b.view());
}

void TextScreen::printAt(int row, int column, std::string_view text) {
    setCursor(row, column);
    printText(text);
}

void TextScreen::writeScreenByte(int offset, uint8_t value) {
    // An offset outside the 4000 bytes is dropped and the revision stays as it was.
    if (offset < 0 || offset >= kCellBytes) return;
    cells_[static_cast<std::size_t>(offset)] = value;
    ++revision_;
}

}  // namespace trijet
