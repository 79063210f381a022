/*
 * Drives the runway menu poll by poll and checks where its arrow stands, which departure an S
 * picks and what is on the screen. Time is counted in polls: a key is queued for a numbered poll,
 * or a poll limit throws QuitProgram to stop the menu at a chosen moment. Some tests call the
 * arrow loop alone; others go through chooseDeparture, which runs on into the flight preparation
 * once a row is chosen.
 */
#include "cycle/runway_menu.h"

#include <gtest/gtest.h>

#include "core/initialise.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

// Queues `key` so that the poll numbered `poll` (from 1) delivers it.
void typeAtPoll(FakeMachine& m, long poll, PcKey key) {
    while (static_cast<long>(m.batches.size()) < poll - 1) m.batches.push_back({});
    // Empty batches fill the polls before this one: poll 5 on an empty queue gets four of them.
    // Calls must come in rising poll order, since a poll the queue already covers would put the
    // key at the end instead.
    m.batches.push_back({key});
}

constexpr PcKey kS{'S', 31};
constexpr PcKey kLowerS{'s', 31};

TEST(RunwayMenu, DrawsTheMenu) {
    Console con;
    FakeMachine m(con);
    m.pollLimit = 0;  // stop at the first poll
    // A reversed screen beforehand makes the last check meaningful: cell (1, 1) is normal
    // afterwards only if the menu cleared it.
    con.screen.setColour(Reverse);
    con.screen.clearScreen();
    FlightState s{};
    EXPECT_THROW(chooseDeparture(s, con), QuitProgram);

    const TextScreen& t = con.screen;
    EXPECT_EQ(screenText(t, 22, 1, 30), " S  to select the airport.....");
    // The reversed key label ends at column 3, and the explanation after it is in normal video.
    EXPECT_EQ(t.attributeAt(22, 3), kReverse);
    EXPECT_EQ(t.attributeAt(22, 4), kNormal);
    EXPECT_EQ(screenText(t, 3, 31, 50), " Flight Preparation ");
    EXPECT_EQ(t.attributeAt(3, 31), kReverse);
    EXPECT_EQ(t.attributeAt(3, 51), kNormal);
    EXPECT_EQ(screenText(t, 5, 29, 53), "Take Off Runway Selection");
    EXPECT_EQ(screenText(t, 9, 30, 59), "Amsterdam, Holland - Runway 24");
    EXPECT_EQ(screenText(t, 15, 30, 60), "Maastricht, Holland - Runway 22");
    EXPECT_EQ(screenText(t, 17, 30, 61), "London Heathrow, UK - Runway 10R");
    EXPECT_EQ(screenText(t, 19, 30, 59), "London Gatwick, UK - Runway 08");
    EXPECT_EQ(screenText(t, 9, 24, 26), "-->");
    EXPECT_EQ(t.attributeAt(9, 24), kReverse);
    EXPECT_EQ(t.attributeAt(1, 1), kNormal) << "cleared in Normal";
}

TEST(RunwayMenu, ArrowDwells900PollsPerRowAndWraps) {
    struct Case {
        long polls;     // the poll during which we look
        int arrowRow;   // where the arrow stands then
    };
    // The row is 9 + 2 * (((polls - 1) / 900) % 6): poll 4501 gives 9 + 2 * 5 = 19, and poll 5401
    // wraps to 9.
    const Case cases[] = {{1, 9}, {900, 9}, {901, 11}, {1800, 11}, {1801, 13}, {4501, 19}, {5400, 19}, {5401, 9}};
    for (const Case& c : cases) {
        Console con;
        FakeMachine m(con);
        // A limit of n serves n polls and throws on the next, so the run stops inside poll number
        // c.polls.
        m.pollLimit = c.polls - 1;
        EXPECT_THROW(runwayCursor(con), QuitProgram);
        for (int row = 9; row <= 19; row += 2) {
            EXPECT_EQ(screenText(con.screen, row, 24, 26), row == c.arrowRow ? "-->" : "   ")
                << "after " << c.polls << " polls, row " << row;
        }
        // A poll lets two counted passes go by: the arrow stays about a second on a row.
        EXPECT_EQ(m.passesWaited, 2 * c.polls);
    }
}

TEST(RunwayMenu, SelectsTheRowOfTheArrow) {
    struct Case {
        long poll;
        PcKey key;
        int16_t choice;
    };
    const Case cases[] = {
        {1, kS, 1},        {900, kLowerS, 1}, {901, kS, 2},       {2700, kS, 3},
        {2701, kLowerS, 4}, {4500, kS, 5},     {5400, kS, 6},      {5401, kS, 1},
    };
    for (const Case& c : cases) {
        Console con;
        FakeMachine m(con);
        typeAtPoll(m, c.poll, c.key);
        FlightState s{};
        initialiseConstants(s);
        // The menu uses up exactly c.poll polls, the last of them delivering the S.
        m.pollLimit = c.poll;  // the preparation's first poll stops the test
        EXPECT_THROW(chooseDeparture(s, con), QuitProgram);
        EXPECT_EQ(s.departureChoice, c.choice) << "S at poll " << c.poll;
        EXPECT_EQ(s.runwaySelectedOnce, 1);
        EXPECT_NE(s.runwayRecord, "");
    }
}

TEST(RunwayMenu, ArrowStaysOnTheChosenRowWithTheCursorBelow) {
    Console con;
    FakeMachine m(con);
    // Poll 1000 falls in the second dwell, polls 901 to 1800, so the arrow is on row 11.
    typeAtPoll(m, 1000, kS);
    EXPECT_NO_THROW(runwayCursor(con));
    EXPECT_EQ(screenText(con.screen, 11, 24, 26), "-->");
    EXPECT_EQ(screenText(con.screen, 9, 24, 26), "   ");
    EXPECT_EQ(con.screen.cursorRow(), 12);
    EXPECT_EQ(con.screen.cursorColumn(), 1);
}

TEST(RunwayMenu, OtherKeysAreSwallowed) {
    Console con;
    FakeMachine m(con);
    typeAtPoll(m, 5, PcKey{'A', 30});
    typeAtPoll(m, 6, kKeyEnter);
    typeAtPoll(m, 7, kKeyDown);
    typeAtPoll(m, 8, PcKey{'1', 2});
    // Poll 900 throws while the arrow still dwells on row 9, so a move could come only from one of
    // the keys.
    m.pollLimit = 899;  // stop during the last poll on row 9
    EXPECT_THROW(runwayCursor(con), QuitProgram);
    EXPECT_EQ(screenText(con.screen, 9, 24, 26), "-->") << "no key moved the arrow";
    EXPECT_FALSE(con.keyboard.keyboardPending()) << "each key was taken";
}

TEST(RunwayMenu, AnSTypedDuringTheTitleSelectsTheFirstRowAtOnce) {
    Console con;
    FakeMachine m(con);
    con.keyboard.appendKey('S', 31);  // pending before the menu is drawn
    EXPECT_NO_THROW(runwayCursor(con));
    // The loop polls once before it looks at the keyboard, even with a key already waiting.
    EXPECT_EQ(m.polls, 1);
    EXPECT_EQ(con.screen.cursorRow(), 10);
}

}  // namespace
}  // namespace trijet
