/*
 * Checks the opening of the program: the title picture, the pause, the seeding of the random
 * generator and the draw of the failure scenario. The fake machine supplies a fixed clock second,
 * which makes the draws repeatable and lets a second console reproduce them. The logo table is
 * checked by itself first, then as startUp leaves it on the screen.
 */
#include "cycle/start_up.h"

#include <gtest/gtest.h>

#include <set>

#include "core/initialise.h"
#include "cycle/title_logo.h"
#include "nav/weather.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

TEST(TitleLogo, KeepsToItsArea) {
    std::set<int> offsets;
    for (const LogoPair& p : titleLogo) {
        // A cell takes two bytes, the character at the even offset and its attribute at the odd
        // one, so an odd offset would overwrite a colour.
        EXPECT_EQ(p.offset % 2, 0) << p.offset;
        EXPECT_GE(p.offset, 22);
        EXPECT_LE(p.offset, 3306);
        // A row is 160 bytes: offset 3306 is 20 * 160 + 106, which is row 21, column 54.
        int row = p.offset / 160 + 1;
        int column = p.offset % 160 / 2 + 1;
        EXPECT_TRUE((row >= 1 && row <= 6) || (row >= 10 && row <= 21)) << row;
        EXPECT_GE(column, 7);
        EXPECT_LE(column, 75);
        EXPECT_GE(p.character, 219);
        EXPECT_LE(p.character, 223);
        offsets.insert(p.offset);
    }
    EXPECT_EQ(offsets.size(), 250u) << "no cell twice";
}

TEST(StartUp, TitleIsDarkOnAFullyLightScreen) {
    Console con;
    FakeMachine m(con);
    FlightState s{};
    startUp(s, con);

    const TextScreen& t = con.screen;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(t.attributeAt(row, column), kReverse) << row << ", " << column;
        }
    }
    int blocks = 0;
    // Steps of two read the characters and skip the attributes.
    for (int offset = 0; offset < kCellBytes; offset += 2) {
        uint8_t c = t.readScreenByte(offset);
        if (c >= 219 && c <= 223) ++blocks;
    }
    EXPECT_EQ(blocks, 250);
    for (const LogoPair& p : titleLogo) EXPECT_EQ(t.readScreenByte(p.offset), p.character);

    EXPECT_EQ(screenText(t, 23, 2, 1 + static_cast<int>(creditLine1.size())), creditLine1);
    EXPECT_EQ(screenText(t, 24, 26, 25 + static_cast<int>(creditLine2.size())), creditLine2);
    EXPECT_EQ(t.characterAt(23, 1), ' ');
    EXPECT_EQ(t.characterAt(24, 25), ' ');
    // Normal video must be back in force, or later text would come out reversed.
    EXPECT_EQ(t.colour(), kNormal);
}

TEST(StartUp, PausesThenSeedsFromTheClockAndSetsUpTheStart) {
    Console con;
    FakeMachine m(con);
    m.seconds = 37;
    FlightState s{};
    startUp(s, con);

    EXPECT_EQ(m.passesWaited, 13000);
    // Starting from a std::string, not a literal: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // "literal" + std::string.
    const std::string bar(1, '\xBA');
    EXPECT_EQ(s.panelFrameRow,
              bar + std::string(11, ' ') + bar + std::string(22, ' ') + bar + std::string(15, ' ') + bar);
    EXPECT_EQ(s.frameDelay, 1900) << "constants set";
    EXPECT_EQ(s.mapScale, 5);

    // The same draws from a generator seeded the same way.
    Console twin;
    // The twin repeats both uses of the clock: this seed, and the reseeding inside
    // drawStartScenario, which reads tm.seconds. Both must be 37 for the draws to agree.
    twin.random.seedRandom(37);
    FlightState expected{};
    FakeMachine tm(twin);
    tm.seconds = 37;
    drawStartScenario(expected, twin);
    EXPECT_EQ(s.failureScenario, expected.failureScenario);
    EXPECT_EQ(s.failureTime, expected.failureTime);
    EXPECT_EQ(s.failureAltitudeLow, expected.failureAltitudeLow);
    EXPECT_EQ(s.failureAltitudeHigh, expected.failureAltitudeHigh);
}

TEST(StartUp, TwoStartsInTheSameSecondSeedAlike) {
    FlightState first{}, second{};
    for (FlightState* s : {&first, &second}) {
        // A new console for each start gives the generator the same initial state; a generator
        // already drawn from would keep different lower bits, and the seed alone would not make
        // the starts alike.
        Console con;
        FakeMachine m(con);
        m.seconds = 12;
        startUp(*s, con);
    }
    EXPECT_EQ(first.failureScenario, second.failureScenario);
    EXPECT_EQ(first.failureAltitudeHigh, second.failureAltitudeHigh);
}

TEST(StartUp, KeysTypedDuringTheTitleStayPending) {
    Console con;
    FakeMachine m(con);
    con.keyboard.appendKey('S', 31);
    FlightState s{};
    startUp(s, con);
    // The pause must not drain the keyboard: the runway menu acts on an S typed this early.
    EXPECT_EQ(readKey(con), "S");
}

TEST(StartScenario, DrawsWithinRangesAndReseedsAfterTheFirstDraw) {
    // The clock stays at one second during a draw, so the loop tries each of the 60 possible
    // seeds.
    for (int seconds = 0; seconds < 60; ++seconds) {
        Console con;
        FakeMachine m(con);
        m.seconds = seconds;
        con.random.seedRandom(seconds);
        FlightState s{};
        drawStartScenario(s, con);
        EXPECT_GE(s.failureScenario, 1);
        EXPECT_LE(s.failureScenario, 20);
        EXPECT_GE(s.failureTime, 26);
        EXPECT_LE(s.failureTime, 45);
        EXPECT_GE(s.failureAltitudeLow, 4001);
        EXPECT_LE(s.failureAltitudeLow, 9000);
        EXPECT_GE(s.failureAltitudeHigh, 15001);
        EXPECT_LE(s.failureAltitudeHigh, 30000);

        // After the first draw the clock replaces the upper 16 bits and keeps the lower 8.
        RandomGenerator r;
        r.seedRandom(seconds);
        EXPECT_EQ(randomInt(r, 19), s.failureScenario);
        r.seedRandom(seconds);
        // The second seeding uses the same second, yet the draw need not repeat the first, because
        // the lower 8 bits have moved on. An offset of 25 turns the range 1 to 20 into 26 to 45.
        EXPECT_EQ(randomInt(r, 19) + 25, s.failureTime) << seconds;
    }
}

}  // namespace
}  // namespace trijet
