/*
 * Prints to the 80 by 25 text screen and reads back its cells, attributes and cursor. Text goes in
 * at the cursor in the current colour and moves the cursor on, while direct byte writes do
 * neither. The last test goes through a Console and its status line in row 25.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::screenText;

TEST(TextScreen, CellMemoryLayout) {
    TextScreen s;
    s.setColour(Bright);
    s.setCursor(13, 41);
    s.printText("X");
    // A cell takes two bytes, the character first: row 13, column 41 starts at (12 * 80 + 40) * 2
    // = 2000.
    EXPECT_EQ(s.readScreenByte(2000), 'X');
    EXPECT_EQ(s.readScreenByte(2001), kBright);
    s.writeScreenByte(3998, 0xDB);
    s.writeScreenByte(3999, 0x82);
    EXPECT_EQ(s.characterAt(25, 80), 0xDB);
    EXPECT_EQ(s.attributeAt(25, 80), 0x82);
    EXPECT_EQ(s.cursorRow(), 13);  // direct writes leave the cursor alone
    EXPECT_EQ(s.cursorColumn(), 42);
}

TEST(TextScreen, ColourPairsGiveTheirAttributes) {
    EXPECT_EQ(attributeOf(Normal.foreground, Normal.background), 0x07);
    EXPECT_EQ(attributeOf(Reverse.foreground, Reverse.background), 0x70);
    EXPECT_EQ(attributeOf(Bright.foreground, Bright.background), 0x0F);
    // 0xF0 is the reverse 0x70 with the top bit set, which makes a cell blink in PC text mode.
    EXPECT_EQ(attributeOf(BlinkingReverse.foreground, BlinkingReverse.background), 0xF0);
}

TEST(TextScreen, PrintingWrapsAfterColumn80AndLineFormsEndTheLine) {
    TextScreen s;
    s.setCursor(3, 79);
    s.printText("abc");
    EXPECT_EQ(screenText(s, 3, 79, 80), "ab");
    EXPECT_EQ(s.characterAt(4, 1), 'c');
    s.setCursor(5, 10);
    s.printIntegerLine(-7);
    EXPECT_EQ(screenText(s, 5, 10, 12), "-7 ");
    EXPECT_EQ(s.cursorRow(), 6);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, SetCursorKeepsTheOtherCoordinate) {
    TextScreen s;
    s.setCursor(10, 20);
    s.setCursorRow(4);
    EXPECT_EQ(s.cursorColumn(), 20);
    s.setCursorColumn(7);
    EXPECT_EQ(s.cursorRow(), 4);
}

TEST(TextScreen, TabTo) {
    TextScreen s;
    s.setCursor(2, 73);
    // Column 73 is already past 18, so the tab goes to the next row and not back.
    s.tabTo(18);
    EXPECT_EQ(s.cursorRow(), 3);
    EXPECT_EQ(s.cursorColumn(), 18);
    EXPECT_EQ(screenText(s, 2, 73, 80), "        ");  // untouched blanks on the old row
    s.setCursor(5, 9);
    s.printText("xxxxxxxxxxxx");
    s.setCursor(5, 9);
    s.tabTo(17);
    // The x's filled columns 9 to 20; the tab blanks 9 to 16 and stops at 17, so four remain.
    EXPECT_EQ(screenText(s, 5, 9, 20), "        xxxx");  // 8 spaces printed
    s.tabTo(17);
    EXPECT_EQ(s.cursorColumn(), 17);  // already there: nothing printed
}

TEST(TextScreen, ClearScreenUsesTheCurrentColour) {
    TextScreen s;
    s.setColour(Reverse);
    s.setCursor(9, 9);
    s.clearScreen();
    EXPECT_EQ(s.attributeAt(1, 1), kReverse);
    EXPECT_EQ(s.attributeAt(25, 80), kReverse);
    EXPECT_EQ(s.characterAt(25, 80), ' ');
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, FixedWidthDigits) {
    TextScreen s;
    s.setCursor(1, 1);
    s.printFixedDigits(7, 2);
    s.printFixedDigits(100, 2);  // only the last two digits
    s.printFixedDigits(45, 3);
    EXPECT_EQ(screenText(s, 1, 1, 7), "0700045");
}

TEST(TextScreen, NothingPrintsPastTheLastRow) {
    TextScreen s;
    s.setCursor(25, 79);
    // 'a' and 'b' fill columns 79 and 80. 'c' and 'd' are dropped, and the screen does not scroll
    // to make room.
    s.printText("abcd");
    EXPECT_EQ(s.cursorRow(), 25);
    EXPECT_EQ(s.characterAt(25, 80), 'b');
}

TEST(ClearStatusLine, ReverseBandLeavesColumn80) {
    Console con;
    con.screen.setCursor(25, 80);
    con.screen.printText("Z");
    clearStatusLine(con);
    EXPECT_EQ(con.screen.attributeAt(25, 1), kReverse);
    EXPECT_EQ(con.screen.attributeAt(25, 79), kReverse);
    EXPECT_EQ(con.screen.characterAt(25, 80), 'Z');
    EXPECT_EQ(con.screen.attributeAt(25, 80), kNormal);
    EXPECT_EQ(con.screen.cursorRow(), 25);
    // Column 2 is where a status message starts, so a caller can print straight after the
    // clearing.
    EXPECT_EQ(con.screen.cursorColumn(), 2);
    EXPECT_EQ(con.screen.colour(), kNormal);
}

}  // namespace
}  // namespace trijet
