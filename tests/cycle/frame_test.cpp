#include "cycle/frame.h"

#include <gtest/gtest.h>

#include "core/initialise.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

TEST(FrameClock, FirstShownInFrame16ThenCountsFrames) {
    FlightState s{};
    TextScreen screen;
    const std::pair<int, std::string> shown[] = {{16, "00:00:00"}, {17, "00:00:01"}, {76, "00:01:00"},
                                                 {3616, "01:00:00"}};
    std::size_t next = 0;
    for (int frame = 1; frame <= 3616; ++frame) {
        advanceClock(s, screen);
        if (frame == 15) {
            EXPECT_EQ(screenText(screen, 1, 1, 8), "        ");
        }
        if (next < std::size(shown) && frame == shown[next].first) {
            EXPECT_EQ(screenText(screen, 1, 1, 8), shown[next].second) << frame;
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(shown));
    EXPECT_EQ(screen.attributeAt(1, 1), kNormal);
}

TEST(FrameClock, HoursShowTwoDigitsAndCountersSaturate) {
    FlightState s{};
    TextScreen screen;
    s.elapsedFrames = 32767;
    s.clockHours = 100;
    s.clockMinutes = 59;
    s.clockSeconds = 59;
    advanceClock(s, screen);
    EXPECT_EQ(s.elapsedFrames, 32767);
    EXPECT_EQ(screenText(screen, 1, 1, 8), "00:59:59");
    EXPECT_EQ(s.clockHours, 101);
    EXPECT_EQ(s.clockMinutes, 0);
    EXPECT_EQ(s.clockSeconds, 0);
}

TEST(FrameRotor, FirstFrameIsPhaseOneThenSixPhases) {
    FlightState s{};
    const int expected[] = {1, 2, 3, 4, 5, 6, 1, 2};
    for (int phase : expected) {
        advanceRotor(s);
        EXPECT_EQ(s.framePhase, phase);
    }
}

TEST(KeyboardGate, RunsOnAKeyOrAtTheStallAngle) {
    struct Case {
        bool keyPending;
        float angleOfAttack;
        bool runs;
    };
    const Case cases[] = {
        {false, 9.99f, false}, {false, 10.0f, true}, {false, 12.0f, true}, {true, 0.0f, true}, {true, 15.0f, true},
    };
    for (const Case& c : cases) {
        FlightState s{};
        s.stallAngle = 10;
        s.angleOfAttack = c.angleOfAttack;
        KeyboardBuffer keys;
        if (c.keyPending) keys.appendKey('t', 20);
        EXPECT_EQ(commandSectionRuns(s, keys), c.runs) << c.keyPending << " " << c.angleOfAttack;
    }
}

TEST(RunFrame, PacesByTheFrameDelayAndEmptiesTheBufferOnlyPastTheGate) {
    Console con;
    FakeMachine m(con);
    FlightState s{};
    initialiseConstants(s);

    runFrame(s, con);
    EXPECT_EQ(m.passesWaited, 1900);
    EXPECT_EQ(s.framePhase, 1);

    s.frameDelay = 950;
    con.keyboard.appendKey('t', 20);
    con.keyboard.appendKey(0, 72);
    runFrame(s, con);
    EXPECT_EQ(m.passesWaited, 1900 + 950);
    EXPECT_FALSE(con.keyboard.keyboardPending());
    EXPECT_EQ(con.keyboard.readBufferByte(0x41F), 0);  // scan codes erased
    EXPECT_EQ(s.elapsedFrames, 2);
}

}  // namespace
}  // namespace trijet
