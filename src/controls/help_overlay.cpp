/*
 * Lays the key card's table out on the 80x25 screen between two reverse bands. Each section marked
 * for the flight card is first turned into finished lines by sectionLines, wrapped to the column
 * it is meant for, and then printed there. Sections fill the left column from the top; the first
 * that does not fit whole moves to the right column, and the rest follow it. There is no third
 * column, so lines beyond the bottom of the right one are dropped.
 */
#include "controls/help_overlay.h"

#include <string>
#include <vector>

#include "console/glyphs.h"
#include "controls/key_card.h"

namespace trijet {
namespace {

constexpr int kFirstRow = 2;
constexpr int kLastRow = 24;

struct Column {
    int keys;   // first column of the keys
    int text;   // first column of the effect
    int last;   // last column of the effect
};
// The effect has 28 cells on the left (10 to 37) and 30 on the right (51 to 80), so the same
// section can need a different number of lines in each.
constexpr Column kColumnsOfCard[] = {{2, 10, 37}, {41, 51, 80}};
constexpr int kDivider = 39;

constexpr std::string_view kTitle = " KEYS   a letter with an arrow or a digit, typed together; one pair a second";
constexpr std::string_view kFooter = " Time stands still.   Any key: back to the flight.";

// The arrow keys as the glyphs of the screen's own arrows.
std::string withArrows(const std::string& keys) {
    struct Word {
        std::string_view word;
        char arrow;
    };
    // Only whole words between spaces match, capital included: "T Up Down" becomes T and two
    // glyphs, while "arrow" stays as written. Each glyph is one char, so the length of the result
    // is also its width in cells.
    constexpr Word kArrows[] = {{"Up", kArrowUp}, {"Down", kArrowDown}, {"Right", kArrowRight}, {"Left", kArrowLeft}};
    std::string shown;
    std::size_t i = 0;
    while (i < keys.size()) {
        std::size_t end = keys.find(' ', i);
        if (end == std::string::npos) end = keys.size();
        std::string_view word(keys.data() + i, end - i);
        char arrow = 0;
        for (const Word& w : kArrows) {
            if (w.word == word) arrow = w.arrow;
        }
        if (arrow != 0) {
            shown += arrow;
        } else {
            shown += word;
        }
        if (end < keys.size()) shown += ' ';
        i = end + 1;
    }
    return shown;
}

struct Line {
    std::string keys;
    std::string text;
    bool title = false;
};

// A condition that does not fit after its effect goes on the lines below, word by word.
std::vector<Line> sectionLines(const KeySection& section, const Column& column, CardReader reader) {
    const std::size_t width = static_cast<std::size_t>(column.last - column.text + 1);
    std::vector<Line> lines{{std::string(section.title), "", true}};
    for (const KeyRow& row : section.rows) {
        if (row.terminalOnly && reader == CardReader::Page) continue;
        Line line{withArrows(keyText(row)), std::string(row.effect)};
        std::string condition;
        if (!row.condition.empty()) condition.append("(").append(row.condition).append(")");
        // The 1 is the blank between effect and condition. "idle reverse (on the ground)" is 12 +
        // 1 + 15 = 28 and just fits the left column.
        if (condition.empty() || line.text.size() + 1 + condition.size() <= width) {
            if (!condition.empty()) line.text += " " + condition;
            lines.push_back(line);
            continue;
        }
        lines.push_back(line);
        std::string text;
        std::size_t i = 0;
        while (i < condition.size()) {
            std::size_t end = condition.find(' ', i);
            if (end == std::string::npos) end = condition.size();
            const std::string word = condition.substr(i, end - i);
            // At width 28 the flap condition breaks into "(slats out, IAS below 270 -" and "10 x
            // flaps)". The test for empty text keeps a word wider than the column from adding a
            // blank line before itself.
            if (!text.empty() && text.size() + 1 + word.size() > width) {
                lines.push_back({"", text});
                text.clear();
            }
            text += (text.empty() ? "" : " ") + word;
            i = end + 1;
        }
        lines.push_back({"", text});
    }
    return lines;
}

// Leaves the colour at Reverse, so the caller must set its own before printing on.
void band(TextScreen& t, int row, std::string_view text) {
    t.setColour(Reverse);
    t.setCursor(row, 1);
    t.printSpaces(kColumns);
    t.setCursor(row, 1);
    t.printText(text);
}

}  // namespace

void drawHelpOverlay(TextScreen& t, CardReader reader) {
    band(t, 1, kTitle);
    t.setColour(Normal);
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        t.setCursor(row, 1);
        t.printSpaces(kColumns);
        t.setCursor(row, kDivider);
        t.printText(kSingleVertical.text());
    }

    std::size_t column = 0;
    int row = kFirstRow;
    for (const KeySection& section : keyCard()) {
        if (!section.onFlightCard) continue;
        // Sections follow each other without a gap: their titles stand out in Bright.
        std::vector<Line> lines = sectionLines(section, kColumnsOfCard[column], reader);
        // The last line would land on row + size - 1. The check covers the whole section, so a
        // section is not split between the columns.
        if (row + static_cast<int>(lines.size()) - 1 > kLastRow && column == 0) {
            column = 1;
            row = kFirstRow;
            // Wrapped again for the wider column: "de-crab (ILS on, below 20 ft)" is 29 cells, two
            // lines on the left but one here.
            lines = sectionLines(section, kColumnsOfCard[column], reader);
        }
        const Column& c = kColumnsOfCard[column];
        for (const Line& line : lines) {
            // Reached only in the right column. row stays past the last one, so any later section
            // prints nothing either.
            if (row > kLastRow) break;
            t.setColour(line.title ? Bright : Normal);
            t.setCursor(row, c.keys);
            t.printText(line.keys);
            // Printed after the keys, so keys too wide for their field are overwritten from here:
            // "V U W 0-9" takes 9 cells, which fits the 10 on the right but not the 8 on the left.
            if (!line.text.empty()) {
                t.setCursor(row, c.text);
                t.printText(std::string_view(line.text).substr(0, static_cast<std::size_t>(c.last - c.text + 1)));
            }
            ++row;
        }
    }

    band(t, kRows, kFooter);
    t.setColour(Normal);
}

}  // namespace trijet
