/*
 * Checks the key help card that is drawn over the cockpit's text screen. Each test draws the card
 * on a fresh TextScreen, flattens the screen into one string with allRows and searches that string
 * for the expected text. In the first test the wanted text comes from keyCard(), so its
 * expectations follow the card's data and not a copied layout.
 */
#include "controls/help_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/key_card.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::screenText;

// The newline after each row keeps a search from matching text that runs from the end of one row
// into the start of the next.
std::string allRows(const TextScreen& t) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) text += screenText(t, row, 1, kColumns) + "\n";
    return text;
}

TEST(HelpOverlay, ShowsEveryFlightRowOfTheCardWholeOverTheWholeScreen) {
    TextScreen t;
    // Character bytes sit at even offsets, so the step of 2 marks the character of each cell and
    // skips its attribute.
    for (int offset = 0; offset < kCellBytes; offset += 2) t.writeScreenByte(offset, 0x01);
    drawHelpOverlay(t);
    const std::string shown = allRows(t);
    EXPECT_EQ(shown.find('\x01'), std::string::npos) << "a cell of the cockpit shows through";

    for (const KeySection& section : keyCard()) {
        // Works both ways: a title must appear when onFlightCard is set and must be missing when
        // it is not.
        EXPECT_EQ(shown.find(section.title) != std::string::npos, section.onFlightCard) << section.title;
        if (!section.onFlightCard) continue;
        for (const KeyRow& row : section.rows) {
            EXPECT_NE(shown.find(row.effect), std::string::npos) << row.effect;
            // A long condition may go on over lines; each of its words is there.
            std::string condition(row.condition);
            // The body sets end before the step reads it. The last word takes end = size, so i
            // becomes size + 1 and the loop stops.
            for (std::size_t i = 0, end; i < condition.size(); i = end + 1) {
                end = condition.find(' ', i);
                if (end == std::string::npos) end = condition.size();
                EXPECT_NE(shown.find(condition.substr(i, end - i)), std::string::npos) << row.condition;
            }
        }
    }
    // Arrow keys as the screen's arrows, after their letter.
    EXPECT_NE(shown.find("T \x18 \x19"), std::string::npos);
    EXPECT_NE(shown.find("R \x1A \x1B"), std::string::npos);
    EXPECT_EQ(t.attributeAt(1, 80), kReverse);
    EXPECT_EQ(t.attributeAt(25, 80), kReverse);
    EXPECT_NE(screenText(t, 25, 1, 80).find("Any key"), std::string::npos);
}

// Ctrl-C quits a terminal; a page cannot honour it, so its card leaves it out and keeps the rest.
TEST(HelpOverlay, ThePagesCardHasNoKeyOnlyATerminalHas) {
    struct Case {
        CardReader reader;
        bool quitShown;
    };
    for (const Case c : {Case{CardReader::Terminal, true}, Case{CardReader::Page, false}}) {
        TextScreen t;
        drawHelpOverlay(t, c.reader);
        const std::string shown = allRows(t);
        EXPECT_EQ(shown.find("Ctrl-C") != std::string::npos, c.quitShown);
        EXPECT_NE(shown.find("this card, time stopped"), std::string::npos);
        EXPECT_NE(shown.find("de-crab"), std::string::npos);
    }
}

}  // namespace
}  // namespace trijet
