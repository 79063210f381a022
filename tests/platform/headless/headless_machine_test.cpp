/*
 * Runs small programs, written as lambdas, under the headless machine and checks what a script of
 * waits, keys, frames, dumps and shows makes of them. Script and program advance by one virtual
 * clock: the program calls `con.machine`, and the script's commands take effect as those calls let
 * time pass. Time is counted in passes, 1900 to the second. The helpers come first: a runner that
 * gathers status and text, then a counting program and a mock flight that reports to the watchers.
 * Neither of these two programs returns, so the end of the script has to break them off.
 */
#include "platform/headless/headless_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "console/stream_sink.h"
#include "core/flight_state.h"

namespace trijet {
namespace {

// What a run leaves behind: status 0 when the script got to its end, 2 when one of its commands
// could not be carried out, the reason then being in `err`.
struct Run {
    int status;
    std::string out;
    std::string err;
};

// The streams live only as long as the call, so their text is copied out at the end. If the
// program throws an exception that runHeadless lets through, no Run comes back and the caller gets
// the exception.
Run runScript(Console& con, FlightWatchers& watchers, const std::string& script, const std::function<void()>& program) {
    std::ostringstream out, err;
    int status = runHeadless(con, watchers, script, streamSink(out), streamSink(err), program);
    return {status, out.str(), err.str()};
}

// Counts its waits on row 1 for ever.
void counter(Console& con) {
    // The number on the screen is the count of completed waits, so it reads as thousands of passes
    // gone by. The loop has no exit of its own.
    for (int n = 1;; ++n) {
        con.machine->wait(1000);
        con.screen.setCursor(1, 1);
        con.screen.printInteger(static_cast<int16_t>(n));
    }
}

// A flight of `frames` frames: each prints its number after its pacing wait.
void flight(Console& con, const FlightWatchers& watchers, int frames) {
    // The order matters: the flight is announced before its first frame, and each frame before its
    // wait, so that a `frame` command can stop inside that wait. The screen then still shows the
    // number of the frame before.
    watchers.flightStarted();
    for (int16_t f = 1; f <= frames; ++f) {
        watchers.framePacing(f);
        con.machine->wait(1900);
        con.screen.setCursor(1, 1);
        con.screen.printInteger(f);
    }
    // Told before the menu begins, so that a later `frame` command finds the flight over and not
    // merely waiting for a key.
    watchers.flightEnded(std::nullopt);
    for (;;) readKey(con);  // then a menu that waits for a key
}

// Cuts by bytes, and the callers cut the result again by bytes. That suits rows of plain ASCII; a
// glyph such as █ takes several bytes. Without a newline the whole text comes back.
std::string firstRow(const std::string& out) { return out.substr(0, out.find('\n')); }

TEST(Headless, DumpIsGlyphsThenAttributeLettersThenABlankLine) {
    Console con;
    FlightWatchers watchers;
    auto r = runScript(con, watchers, "dump\n", [&con] {
        // Even offsets hold glyphs and odd ones attributes, so cell n lies at 2n and 2n + 1.
        // Offsets 7, 9 and 11 set only the attributes of cells 3 to 5, whose glyphs stay blank.
        con.screen.writeScreenByte(0, 219);
        con.screen.writeScreenByte(1, 0x70);
        con.screen.writeScreenByte(2, 1);
        con.screen.writeScreenByte(3, 0x0F);
        con.screen.writeScreenByte(4, 'A');
        con.screen.writeScreenByte(5, 0xF0);
        con.screen.writeScreenByte(7, 0x00);
        con.screen.writeScreenByte(9, 0x82);
        con.screen.writeScreenByte(11, 0x1F);
        con.machine->wait(1);
    });
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // 25 rows of glyphs, 25 rows of attribute letters and the blank line make 51, so row 25 holds
    // the attributes of row 0.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows[0], "█☺A" + std::string(77, ' '));
    EXPECT_EQ(rows[25], "RBK_L?" + std::string(74, '.'));
    EXPECT_EQ(rows[50], "");
}

TEST(Headless, WaitsSplitTheProgramsWaits) {
    Console con;
    FlightWatchers watchers;
    // Pass 2500 falls inside the third wait, which runs from 2000 to 3000: 1 and 2 have been
    // printed, 3 has not.
    auto r = runScript(con, watchers, "wait 2500\ndump\n", [&con] { counter(con); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(firstRow(r.out).substr(0, 3), " 2 ");
}

TEST(Headless, ClockFixesTheSecondsFieldFromWhereItStands) {
    Console con;
    FlightWatchers watchers;
    std::vector<int> seen;
    // The program's waits end at passes 1 and 6, and the second clock line takes effect at pass 5,
    // between them. The last wait runs to 11 and so crosses the script's end at 10.
    auto r = runScript(con, watchers, "clock 37\nwait 5\nclock 12\nwait 5\n", [&] {
        seen.push_back(con.machine->secondsOfDay());  // at the head: from the start
        con.machine->wait(1);
        seen.push_back(con.machine->secondsOfDay());
        con.machine->wait(5);
        seen.push_back(con.machine->secondsOfDay());
        con.machine->wait(5);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(seen, (std::vector<int>{37, 37, 12}));
}

TEST(Headless, TypeWaitsUntilNothingIsPending) {
    Console con;
    FlightWatchers watchers;
    std::string keys;
    // While b is pending, `type c` holds the script back. The closing wait gives the program time
    // to read c before the script ends.
    auto r = runScript(con, watchers, "type a b\ntype c\nwait 100\n", [&] {
        for (;;) {
            std::string k = readKey(con);
            keys += k;
            if (k == "a") con.machine->wait(50);  // b stays pending meanwhile
        }
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(keys, "abc");
}

TEST(Headless, PressStrikesWhateverIsPending) {
    for (auto [second, pendingAfterOneWait] : {std::pair{"type", 1}, std::pair{"press", 2}}) {
        Console con;
        FlightWatchers watchers;
        int pending = 0;
        auto r = runScript(con, watchers, std::string("type a\n") + second + " b\nwait 10\n", [&] {
            con.machine->wait(5);
            // Counts the pending keys without taking them. With `type`, b is held back until a has
            // been read, which leaves 1; with `press`, b joins a at once, which makes 2.
            pending = static_cast<int>(con.keyboard.keysSince(con.keyboard.head()).size());
            for (;;) readKey(con);
        });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(pending, pendingAfterOneWait) << second;
    }
}

TEST(Headless, FrameStopsInThatFramesPacingWait) {
    Console con;
    FlightWatchers watchers;
    auto r = runScript(con, watchers, "frame 5\ndump\nframe 6\ndump\n", [&] { flight(con, watchers, 10); });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(firstRow(r.out).substr(0, 3), " 4 ");
    // A dumped row is 80 columns wide, so the first empty line is the one that closes the first
    // dump, and the second dump starts right after it.
    EXPECT_EQ(firstRow(r.out.substr(r.out.find("\n\n") + 2)).substr(0, 3), " 5 ");
}

TEST(Headless, RuntimeErrorsNameTheLineAndStopWithStatus2) {
    struct Case {
        std::string script;
        int frames;
        std::string err;
    };
    const Case cases[] = {
        {"frame 5\nframe 3\n", 10, "script:2: frame 3 is not ahead: the flight is at frame 5\n"},
        {"\nframe 20\n", 10, "script:2: the flight ended before frame 20\n"},
        {"frame 5\nwait 50000\nframe 7\n", 10, "script:3: frame 7: no flight is running\n"},
    };
    for (const Case& c : cases) {
        Console con;
        FlightWatchers watchers;
        auto r = runScript(con, watchers, c.script, [&] { flight(con, watchers, c.frames); });
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

// On a terminal both go to one screen: what was printed has left before the error is told, and
// all of it by the end of the run.
TEST(Headless, PrintedTextLeavesBeforeTheErrorAndByTheEnd) {
    struct Case {
        std::string script;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"show altitudeFt\nframe 3\nframe 2\n", {"out", "flush", "err", "flush"}},
        {"frame 2\nshow altitudeFt\n", {"out", "flush", "flush"}},
    };
    for (const Case& c : cases) {
        Console con;
        FlightWatchers watchers;
        std::vector<std::string> told;
        const TextSink out{[&told](std::string_view) { told.push_back("out"); }, [&told] { told.push_back("flush"); }};
        // This sink has no flush, so each "flush" in `told` comes from the other one. In the first
        // case the flush ahead of "err" is the one that keeps the order on a terminal.
        const TextSink err{[&told](std::string_view) { told.push_back("err"); }, {}};
        // Declared outside the program because `show` reads it through the watchers while the run
        // lasts.
        FlightState state{};
        runHeadless(con, watchers, c.script, out, err, [&] {
            watchers.flightStateMade(state);
            flight(con, watchers, 10);
        });
        EXPECT_EQ(told, c.told) << c.script;
    }
}

TEST(Headless, FrameWhileTheFlightWaitsForAKeyIsAnError) {
    Console con;
    FlightWatchers watchers;
    auto r = runScript(con, watchers, "frame 2\nframe 4\n", [&] {
        watchers.flightStarted();
        for (int16_t f = 1;; ++f) {
            watchers.framePacing(f);
            con.machine->wait(1900);
            if (f == 3) {
                // While `frame 4` is pending the script strikes no key, so this loop could never
                // end and the frame would never come.
                while (readKey(con) != "\r") {}  // a hold that only Enter ends
            }
        }
    });
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "script:2: frame 4: the flight waits for a key\n");
}

TEST(Headless, WaitingForWhatNeverHappensIsAnError) {
    struct Case {
        std::string script;
        std::string err;
    };
    // A program that neither reads the keyboard nor flies.
    const Case cases[] = {
        {"type a\ntype b\n", "script:2: type cannot go on: the program has not read the keyboard for a day of virtual time\n"},
        {"wait 5\nframe 3\n", "script:2: frame 3 is never reached: a day of virtual time went by without it\n"},
    };
    for (const Case& c : cases) {
        Console con;
        FlightWatchers watchers;
        auto r = runScript(con, watchers, c.script, [&con] {
            // Each wait is one second of virtual time, so the day is up after 86400 turns of this
            // loop.
            for (;;) con.machine->wait(1900);
        });
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

TEST(Headless, AWaitLongerThanADayCompletes) {
    Console con;
    FlightWatchers watchers;
    long long waited = 0;
    auto r = runScript(con, watchers, "wait 164162000\n", [&] {
        // A day is 86400 x 1900 = 164160000 passes, and the script asks for 2000 more. The limit
        // that stops `type` and `frame` must not stop a plain wait.
        for (;;) {
            con.machine->wait(1000);
            waited += 1000;
        }
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(waited, 164161000);  // the script ends inside the wait that reaches its end
}

TEST(Headless, ShowPrintsFieldsOfTheFlightStateAsTheyStand) {
    Console con;
    FlightWatchers watchers;
    FlightState s{};
    // The first show comes at pass 1000, inside the wait of 1500; the second at 2000, after the
    // altitude has changed. Floats are printed with 9 significant digits and doubles with 17,
    // enough to read back the same value.
    auto r = runScript(con, watchers, "wait 1000\nshow altitudeFt latitude\nwait 1000\nshow runwayRecord payload altitudeFt\n",
                       [&] {
                           watchers.flightStateMade(s);
                           s.altitudeFt = 0.1f;
                           s.latitude = 0.1;
                           s.runwayRecord = "LHR 10R:090";
                           s.payload = -7;
                           con.machine->wait(1500);
                           s.altitudeFt = 3e38f;
                           for (;;) con.machine->wait(1000);
                       });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "altitudeFt=0.100000001\nlatitude=0.10000000000000001\n"
              "runwayRecord=LHR 10R:090\npayload=-7\naltitudeFt=3.00000001e+38\n");
}

TEST(Headless, ShowBeforeAnyFlightStateIsAnError) {
    Console con;
    FlightWatchers watchers;
    auto r = runScript(con, watchers, "show payload\n", [&con] { counter(con); });
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "script:1: show: the program has made no flight state yet\n");
}

TEST(Headless, TimePassesAsOnTheTerminal) {
    // A beep holds 0.22 s and a poll about a millisecond: 1 tone + 741 polls = 1900 passes.
    for (auto [passes, shown] : {std::pair{1899, "    "}, std::pair{1901, "late"}}) {
        Console con;
        FlightWatchers watchers;
        auto r = runScript(con, watchers, "wait " + std::to_string(passes) + "\ndump\n", [&con] {
            con.machine->tone();
            for (int i = 0; i < 741; ++i) con.machine->poll();
            con.screen.printText("late");
            for (;;) con.machine->poll();
        });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(firstRow(r.out).substr(0, 4), shown) << passes;
    }
}

// Keys typed between counted waits and waits for a key: where each key lands among the program's
// 3-pass waits, and the clock it reads then. `look` is how the program waits for a key.
struct KeyTrace {
    std::vector<std::string> trace;
    long calls = 0;  // of `look`
};
KeyTrace keyTrace(const std::string& script, void (*look)(Machine&)) {
    Console con;
    FlightWatchers watchers;
    KeyTrace t;
    auto r = runScript(con, watchers, script, [&] {
        for (;;) {
            while (!con.keyboard.keyboardPending()) {
                look(*con.machine);
                ++t.calls;
            }
            std::string line = readKey(con) + " clock " + std::to_string(con.machine->secondsOfDay()) + " then ";
            // Five waits of 3 passes, each marked p if a key is pending after it, show in which
            // wait the next key landed. A line is stored only when complete, so a script needs at
            // least 15 passes after its last key.
            for (int i = 0; i < 5; ++i) {
                con.machine->wait(3);
                line += con.keyboard.keyboardPending() ? 'p' : '.';
            }
            t.trace.push_back(line);
        }
    });
    EXPECT_EQ(r.status, 0) << r.err;
    return t;
}

// A wait for a key passes the script's wait in one step, to the very poll that a program polling
// all along would end it in: odd and even waits, clock lines and keys after it land alike.
TEST(Headless, AWaitForAKeyPassesTheWaitAsPollsWouldExactly) {
    const std::string script =
        "clock 1\nwait 1000001\ntype a\nwait 8\nclock 2\nwait 5\ntype b\nwait 7\npress c\n"
        "wait 2000000\nclock 3\nwait 1\ntype d\nwait 9\ntype e\nwait 100\n";
    const KeyTrace polled = keyTrace(script, [](Machine& m) { m.poll(); });
    const KeyTrace waited = keyTrace(script, [](Machine& m) { m.waitForKey(); });
    EXPECT_EQ(waited.trace, polled.trace);
    EXPECT_EQ(polled.trace.size(), 5u);
    // The two long waits come to 3000001 passes, about 1.5 million polls of 2 passes each. Waiting
    // for a key must get through the same script in a handful of calls.
    EXPECT_GT(polled.calls, 1000000);
    EXPECT_LT(waited.calls, 20);
}

// The progress told on the way is the share of the waits gone by; a quit thrown there ends the
// run, not as the end of the script, and leaves the console as it was.
TEST(Headless, ProgressTellsTheShareOfTheWaitsAndMayQuit) {
    Console con;
    FlightWatchers watchers;
    std::vector<double> told;
    std::ostringstream out, err;
    const auto polling = [&con] {
        for (;;) con.machine->poll();
    };
    EXPECT_EQ(runHeadless(con, watchers, "wait 300000\nwait 100000\n", streamSink(out), streamSink(err), polling,
                          [&](double done) { told.push_back(done); }), 0);
    // 400000 passes are 200000 polls, and one telling for every 1024 makes 195. At the first, 1023
    // polls have gone by, which is 2046 passes; at the last, 195 x 2048 - 2 = 399358.
    ASSERT_EQ(told.size(), 200000u / 1024);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // Told as every 1024th poll begins.
    EXPECT_NEAR(told.front(), 2046.0 / 400000, 1e-12);
    EXPECT_NEAR(told.back(), (2048.0 * static_cast<double>(told.size()) - 2) / 400000, 1e-12);

    Machine* const machine = con.machine;
    try {
        runHeadless(con, watchers, "wait 300000\n", streamSink(out), streamSink(err), polling, [](double done) {
            // Thrown from the progress callback, not from the program, and with a status of its
            // own, so that it can be told from the way a finished script ends the run.
            if (done > 0.5) throw QuitProgram{7};
        });
        ADD_FAILURE() << "the quit was taken for the end of the script";
    } catch (const QuitProgram& quit) {
        EXPECT_EQ(quit.status, 7);
    }
    EXPECT_EQ(con.machine, machine);
}

// Not only a quit: whatever ends the program, the console and the watchers get back what they had.
TEST(Headless, AnyExceptionGivesBackTheMachineAndTheWatchers) {
    Console con;
    FlightWatcher earlier;
    // One watcher is already in place, so a run that merely emptied the watchers at its end would
    // fail the comparison below.
    FlightWatchers watchers = FlightWatchers().with(earlier);
    const FlightWatchers before = watchers;
    Machine* const machine = con.machine;
    EXPECT_THROW(runScript(con, watchers, "wait 10\n",
                           [&] {
                               // Lets the script get under way first: 9 of its 10 passes are still
                               // to come when the exception is thrown.
                               con.machine->wait(1);
                               throw std::runtime_error("not a quit");
                           }),
                 std::runtime_error);
    EXPECT_EQ(con.machine, machine);
    EXPECT_TRUE(watchers == before);
}

}  // namespace
}  // namespace trijet
