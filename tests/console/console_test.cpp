/*
 * Checks the keyboard, beep and number entry routines against a FakeMachine that supplies typed
 * keys and counts polls, tones and waited passes. parseNumberEntry is tested by itself on text,
 * and inputNumber as a whole: it prompts, echoes the keys, parses the entry at Return and, if the
 * entry is refused, beeps and asks again in the same place. Each test builds its console first and
 * then the machine on top of it.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

TEST(ReadKey, EmptyBufferGivesEmptyTextAtOnce) {
    Console con;
    FakeMachine m(con);
    EXPECT_EQ(readKey(con), "");
    // One look at the keyboard is enough: an empty buffer must not make the caller wait.
    EXPECT_EQ(m.polls, 1);
}

TEST(ReadKey, CharacterOrZeroAndScanCode) {
    Console con;
    FakeMachine m(con);
    con.keyboard.appendKey('S', 31);
    con.keyboard.appendKey(0, 80);
    EXPECT_EQ(readKey(con), "S");
    // The text is built from a list of characters because a string made from a C literal would end
    // at the leading zero.
    EXPECT_EQ(readKey(con), std::string({'\0', static_cast<char>(80)}));
    EXPECT_FALSE(con.keyboard.keyboardPending());
}

TEST(BeepTimes, RoundsHalvesAwayFromZero) {
    // 2.5 must give 3, where rounding halves to even would give 2. A negative count gives no beep.
    const std::pair<float, int> cases[] = {{0.4f, 0}, {0.5f, 1}, {2.5f, 3}, {4.0f, 4}, {-3.0f, 0}};
    for (auto [count, beeps] : cases) {
        Console con;
        FakeMachine m(con);
        beepTimes(con, count);
        EXPECT_EQ(m.tones, beeps) << count;
    }
}

TEST(LongPause, Is13000Passes) {
    Console con;
    FakeMachine m(con);
    longPause(con);
    EXPECT_EQ(m.passesWaited, 13000);
}

// Integer entries are rounded first, halves away from zero, and then held to the 16-bit range:
// 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is refused. Exponents are refused
// even when the number would fit, as with 1e3.
TEST(ParseNumberEntry, AcceptsNumbersAndRefusesTheRest) {
    struct Case {
        std::string entry;
        NumberKind kind;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"30", NumberKind::Integer, true, 30},
        {"45.4", NumberKind::Integer, true, 45},
        {"2.5", NumberKind::Integer, true, 3},
        {"-2.5", NumberKind::Integer, true, -3},
        {"-32768", NumberKind::Integer, true, -32768},
        {"32767.4", NumberKind::Integer, true, 32767},
        {"32767.5", NumberKind::Integer, false, 0},
        {"40000", NumberKind::Integer, false, 0},
        {"-32769", NumberKind::Integer, false, 0},
        {"15.5", NumberKind::Real, true, 15.5},
        {".5", NumberKind::Real, true, 0.5},
        {"+7", NumberKind::Real, true, 7},
        {"", NumberKind::Real, false, 0},
        {"abc", NumberKind::Real, false, 0},
        {"1.2.3", NumberKind::Real, false, 0},
        {"--5", NumberKind::Real, false, 0},
        {"1e999", NumberKind::Real, false, 0},
        {"1e3", NumberKind::Real, false, 0},
        {"-", NumberKind::Real, false, 0},
        {".", NumberKind::Real, false, 0},
        {"5-", NumberKind::Real, false, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(parseNumberEntry(c.entry, c.kind, value), c.accepted) << "'" << c.entry << "'";
        // The value is compared only for accepted entries; what a refused one leaves in it is not
        // laid down here.
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.entry;
        }
    }
}

TEST(InputNumber, PromptsEchoesAndEndsTheLine) {
    Console con;
    FakeMachine m(con);
    con.screen.setCursor(11, 57);
    m.typeText("30\r");
    EXPECT_EQ(inputNumber(con, NumberKind::Integer).value, 30);
    // The prompt takes two cells and the entry follows it; the cell after the entry is blank.
    EXPECT_EQ(screenText(con.screen, 11, 57, 61), "? 30 ");
    EXPECT_EQ(con.screen.cursorRow(), 12);
    EXPECT_EQ(con.screen.cursorColumn(), 1);
}

// Notes, at each look at the keyboard, whether the cursor showed.
class CursorMachine : public FakeMachine {
public:
    using FakeMachine::FakeMachine;
    void showCursor(bool visible) override { cursorShown = visible; }
    void poll() override {
        // The cursor is noted before the base class polls, so each mark shows the state in which
        // inputNumber made that look.
        cursorAtPolls += cursorShown ? 'C' : '-';
        FakeMachine::poll();
    }
    bool cursorShown = false;
    std::string cursorAtPolls;
};

TEST(InputNumber, CursorShowsWhileTheEntryIsTyped) {
    Console con;
    CursorMachine m(con);
    m.typeText("4\r");
    // The width counts the prompt as well: two cells for "? " and one for the digit.
    EXPECT_EQ(inputNumber(con, NumberKind::Integer).width, 3);
    EXPECT_EQ(m.cursorAtPolls, "CC");
    EXPECT_FALSE(m.cursorShown);
}

// Four entries are refused, the bare Return among them, before 15.5 is taken.
TEST(InputNumber, RefusedEntriesAreErasedAndAskedAgain) {
    Console con;
    FakeMachine m(con);
    con.screen.setCursor(12, 57);
    m.typeText("1.2.3\r");
    m.typeText("--5\r");
    m.typeText(std::string(200, '7') + "\r");
    m.typeText("\r");
    m.typeText("15.5\r");
    NumberEntry entry = inputNumber(con, NumberKind::Real);
    EXPECT_EQ(entry.value, 15.5);
    EXPECT_EQ(entry.width, 6);
    EXPECT_EQ(m.tones, 4);  // one beep per refusal
    // Columns 57 to 80 are 24 cells: six of text and 18 blanks, so nothing is left of the longer
    // refused entries.
    EXPECT_EQ(screenText(con.screen, 12, 57, 80), "? 15.5" + std::string(18, ' '));
}

// A letter is accepted while typing and judged only at Return, so removing it in time causes no
// beep.
TEST(InputNumber, BackspaceEditsTheEntry) {
    Console con;
    FakeMachine m(con);
    con.screen.setCursor(11, 57);
    m.typeText("4x");
    m.typeKey(kKeyBackspace);
    m.typeText("2\r");
    EXPECT_EQ(inputNumber(con, NumberKind::Integer).value, 42);
    EXPECT_EQ(screenText(con.screen, 11, 57, 61), "? 42 ");
    EXPECT_EQ(m.tones, 0);
}

TEST(InputNumber, IntegerOutsideSixteenBitsIsAskedAgain) {
    Console con;
    FakeMachine m(con);
    m.typeText("99999\r-40000\r-12\r");
    EXPECT_EQ(inputNumber(con, NumberKind::Integer).value, -12);
    EXPECT_EQ(m.tones, 2);
}

}  // namespace
}  // namespace trijet
