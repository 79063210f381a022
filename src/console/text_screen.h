#pragma once
// The 80x25 text screen: a 4000-byte cell memory (character, attribute per cell, row after
// row) written through a cursor in the current colour, or byte by byte.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "console/print_format.h"

namespace trijet {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kCellBytes = kRows * kColumns * 2;

// Attribute bytes: bit 7 blink, bits 6-4 background, bit 3 intensity, bits 2-0 foreground.
inline constexpr uint8_t kNormal = 0x07;
inline constexpr uint8_t kReverse = 0x70;
inline constexpr uint8_t kBright = 0x0F;
inline constexpr uint8_t kBlinkingReverse = 0xF0;
// Characters with the blink bit show for this long, then hide as long: one beat for the
// terminal and the page.
inline constexpr int kBlinkHalfPeriodMs = 200;

// The colour pairs (foreground, background) the panel uses.
struct ColourPair {
    int foreground;
    int background;
};
inline constexpr ColourPair Normal{7, 0};
inline constexpr ColourPair Reverse{0, 7};
inline constexpr ColourPair Bright{15, 0};
inline constexpr ColourPair BlinkingReverse{16, 7};

constexpr uint8_t attributeOf(int foreground, int background) {
    return static_cast<uint8_t>(16 * (background & 7) + (foreground % 16) + (foreground >= 16 ? 128 : 0));
}

class TextScreen {
public:
    TextScreen();

    void clearScreen();
    void setColour(int foreground, int background) { colour_ = attributeOf(foreground, background); }
    void setColour(ColourPair pair) { setColour(pair.foreground, pair.background); }
    uint8_t colour() const { return colour_; }

    void setCursor(int row, int column);
    void setCursorRow(int row);
    void setCursorColumn(int column);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }

    // Each print writes at the cursor in the current colour; the ...Line forms end the line.
    void printText(std::string_view text);
    // The cursor to (row, column), then the text.
    void printAt(int row, int column, std::string_view text);
    void printTextLine(std::string_view text);
    void printInteger(int16_t n);
    void printIntegerLine(int16_t n);
    void printReal(float x);
    void printFormatted(std::string_view format, std::initializer_list<FormatArg> values);
    void printFormattedLine(std::string_view format, std::initializer_list<FormatArg> values);
    void printFormatted(std::string_view format, FormatArg value) { printFormatted(format, {value}); }
    void printFormattedLine(std::string_view format, FormatArg value) { printFormattedLine(format, {value}); }
    void tabTo(int column);
    void printSpaces(int n);
    // v shown as exactly `width` digits with leading zeros: the last digits of v + 10^width.
    void printFixedDigits(int v, int width);
    void endLine();

    void writeScreenByte(int offset, uint8_t value);
    uint8_t readScreenByte(int offset) const { return cells_[static_cast<std::size_t>(offset)]; }
    uint8_t characterAt(int row, int column) const { return cells_[cellOffset(row, column)]; }
    uint8_t attributeAt(int row, int column) const { return cells_[cellOffset(row, column) + 1]; }
    const std::array<uint8_t, kCellBytes>& cells() const { return cells_; }

    // Counts every write so that a machine can tell cheaply whether anything changed.
    uint64_t revision() const { return revision_; }

    static std::size_t cellOffset(int row, int column) {
        return static_cast<std::size_t>(2 * (kColumns * (row - 1) + (column - 1)));
    }

private:
    void put(char c);

    std::array<uint8_t, kCellBytes> cells_{};
    int row_ = 1;
    int column_ = 1;
    uint8_t colour_ = kNormal;
    uint64_t revision_ = 0;
};

}  // namespace trijet
