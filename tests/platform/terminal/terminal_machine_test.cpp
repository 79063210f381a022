#include "platform/terminal/terminal_machine.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/pty_child.h"

namespace trijet {
namespace {

using namespace std::chrono_literals;
using Clock = TerminalMachine::Clock;

TEST(TerminalDeadlines, ChainFromThePreviousDeadlineUnlessHeldPastIt) {
    const Clock::time_point t0{};
    struct Case {
        Clock::duration previous, now, length, expected;
    };
    const Case cases[] = {
        {0ms, 3ms, 1000ms, 1000ms},    // the frame's own work does not push the next one back
        {1000ms, 1200ms, 1000ms, 2000ms},  // a late frame is caught up, not carried
        {0ms, 0ms, 1ms, 1ms},
        {0ms, 1500ms, 1000ms, 2500ms},  // held longer than the wait: start afresh from now
        {0ms, 5ms, 1ms, 6ms},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextDeadline(t0 + c.previous, t0 + c.now, c.length), t0 + c.expected)
            << "previous " << c.previous.count() << " now " << c.now.count();
    }
}

// The machine in a child process on a pseudo-terminal: what the parent types there comes back
// through the report pipe as the (character, scan code) pairs put into the keyboard buffer, then
// a final pair 0xFF 0xFF when the machine quit. At a prompt the machine waits for each key
// instead of passing time, with its cursor shown at row 11, column 57, and reports (character, 1
// when the deadline chain started afresh at the key).
enum class Mode { Frames, Prompt };

int runMachine(int reportFd, const char* locale, Mode mode) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", locale, 1);
    TextScreen screen;
    KeyboardBuffer keyboard;
    TerminalMachine machine(screen, keyboard);
    auto report = [reportFd](uint8_t a, uint8_t b) {
        if (!test_support::sendReport(reportFd, std::array<uint8_t, 2>{a, b})) _exit(4);
    };
    if (mode == Mode::Frames) {
        machine.onKey([&](uint8_t character, uint8_t scanCode) {
            report(character, scanCode);
            keyboard.flushKeyboard();
        });
    }
    if (!machine.open().empty()) return 3;
    screen.writeScreenByte(0, 0xDB);  // a full block at the top left, then a sun
    screen.writeScreenByte(2, 0x0F);
    try {
        if (mode == Mode::Prompt) {
            screen.setCursor(11, 57);
            machine.showCursor(true);
            for (;;) {
                const auto before = Clock::now();
                machine.waitForKey();
                const bool afresh = machine.deadline() >= before + 200ms;
                uint8_t character = 0, scanCode = 0;
                keyboard.takeKey(character, scanCode);
                report(character, afresh ? 1 : 0);
            }
        }
        for (;;) machine.wait(190);
    } catch (const QuitProgram& quit) {
        machine.close();
        report(0xFF, 0xFF);
        return quit.status;
    }
}

class PtyMachine : public test_support::PtyChild {
public:
    explicit PtyMachine(const char* locale, Mode mode = Mode::Frames, unsigned short rows = 25)
        : PtyChild([=](int reportFd) { return runMachine(reportFd, locale, mode); }, rows) {}

    // The next pair reported, within a few seconds; -1 when none came.
    int nextPair() {
        std::array<uint8_t, 2> pair{};
        return nextReport(pair) ? pair[0] << 8 | pair[1] : -1;
    }
};

constexpr int pair(int character, int scanCode) { return character << 8 | scanCode; }

TEST(TerminalMachine, KeysFromTheTerminalReachTheBufferAsPcKeystrokes) {
    PtyMachine m("C.UTF-8");
    ASSERT_TRUE(m.started());
    struct Case {
        std::string typed;
        int expected;
    };
    // As xterm sends them once ncurses has switched on its keypad mode.
    const Case cases[] = {
        {"a", pair('a', 30)},        {"A", pair('A', 30)},       {"z", pair('z', 44)},
        {"5", pair('5', 6)},         {" ", pair(' ', 57)},       {".", pair('.', 52)},
        {"\r", pair(13, 28)},        {"\n", pair(13, 28)},       {"\x7f", pair(8, 14)},
        {"\x1bOA", pair(0, 72)},     {"\x1bOB", pair(0, 80)},    {"\x1bOD", pair(0, 75)},
        {"\x1bOC", pair(0, 77)},     {"\x1b[5~", pair(0, 73)},   {"\x1bOF", pair(0, 79)},
        {"\x1bOu", pair(0, 76)},     {"\x1bOk", pair('+', 78)},  {"\x1bOm", pair('-', 74)},
        {"\x1bOx", pair(0, 72)},     {"\x1bOM", pair(13, 28)},   {"-", pair('-', 74)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m.type(c.typed));
        EXPECT_EQ(m.nextPair(), c.expected) << "typed " << testing::PrintToString(c.typed);
    }
    ASSERT_TRUE(m.type("\x03"));
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF)) << "Ctrl-C quits";
    EXPECT_EQ(m.exitStatus(), 0);
}

TEST(TerminalMachine, GlyphsAreUnicodeInAUtf8LocaleAndAsciiElsewhere) {
    {
        PtyMachine m("C.UTF-8");
        ASSERT_TRUE(m.started());
        EXPECT_TRUE(m.readUntil("\u2588\u263C"));  // full block, sun
        ASSERT_TRUE(m.type("\x03"));
        EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    }
    {
        PtyMachine m("C");
        ASSERT_TRUE(m.started());
        EXPECT_TRUE(m.readUntil("#*"));
        EXPECT_EQ(m.shown().find("\xE2\x96\x88"), std::string::npos);
        ASSERT_TRUE(m.type("\x03"));
        EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    }
}

TEST(TerminalMachine, F1ShowsTheKeyCardUntilTheNextKeyWhichGoesNoFurther) {
    PtyMachine m("C.UTF-8");
    ASSERT_TRUE(m.started());
    ASSERT_TRUE(m.readUntil("\u2588\u263C"));
    const std::size_t before = m.shown().size();
    ASSERT_TRUE(m.type("\x1bOP"));  // F1, as xterm sends it in keypad mode
    EXPECT_TRUE(m.readUntil("KEYS", 10s, before));
    EXPECT_TRUE(m.readUntil("Any key: back", 10s, before));

    const std::size_t card = m.shown().size();
    ASSERT_TRUE(m.type("x"));  // closes the card and is taken by nothing else
    EXPECT_TRUE(m.readUntil("\u2588\u263C", 10s, card)) << "the screen as it was";
    ASSERT_TRUE(m.type("t"));
    EXPECT_EQ(m.nextPair(), pair('t', 20));
    ASSERT_TRUE(m.type("\x03"));
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    EXPECT_EQ(m.exitStatus(), 0);
}

TEST(TerminalMachine, ATooSmallWindowIsAskedToGrowAndGetsItsSizeBack) {
    PtyMachine m("C.UTF-8", Mode::Frames, 24);
    ASSERT_TRUE(m.started());
    EXPECT_TRUE(m.readUntil("\x1b[8;25;80t")) << "asked to grow";
    EXPECT_TRUE(m.readUntil("This one is 80 x 24.")) << "until then, what it has";
    EXPECT_EQ(m.readFor(200ms).find("\u2588\u263C"), std::string::npos);
    m.resize(25, 80);  // the window grew
    EXPECT_TRUE(m.readUntil("\u2588\u263C")) << "the screen once there is room";
    ASSERT_TRUE(m.type("\x03"));
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    EXPECT_EQ(m.exitStatus(), 0);
    EXPECT_NE(m.shown().find("\x1b[8;24;80t"), std::string::npos) << "the old size back";
}

TEST(TerminalMachine, APromptWaitsForTheKeyWithItsCursorShownAndStartsTimeAfresh) {
    PtyMachine m("C.UTF-8", Mode::Prompt);
    ASSERT_TRUE(m.started());
    for (const char* key : {"4", "2"}) {
        usleep(300'000);  // the pilot thinks
        ASSERT_TRUE(m.type(key));
        EXPECT_EQ(m.nextPair(), pair(key[0], 1)) << key;
    }
    EXPECT_TRUE(m.readUntil("\x1b[?25h")) << "cursor shown";
    EXPECT_TRUE(m.readUntil("\x1b[11;57H")) << "cursor at the prompt";
    ASSERT_TRUE(m.type("\x03"));
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    EXPECT_EQ(m.exitStatus(), 0);
}

// runInTerminal in a child on a pseudo-terminal, waiting frame after frame; `ignored` is set to
// SIG_IGN first, as nohup or a shell's background job would. Returns the wait status once the
// parent has sent `signal` and, should that not end the child, typed Ctrl-C.
int endOfRunAfterSignal(int signal, int ignored) {
    test_support::PtyChild child([&] {
        setenv("TERM", "xterm-256color", 1);
        const rlimit noCore{0, 0};  // SIGQUIT would leave one
        setrlimit(RLIMIT_CORE, &noCore);
        if (ignored != 0) std::signal(ignored, SIG_IGN);
        Console con;
        return runInTerminal(con, [&con] {
            for (;;) countedPause(con, 190);
        });
    });
    if (!child.started()) return -1;
    child.readFor(500ms);  // the terminal taken over
    kill(child.pid(), signal);
    child.readFor(300ms);
    if (!child.type("\x03")) ADD_FAILURE() << "cannot type Ctrl-C";
    const std::optional<int> status = child.waitStatus();
    EXPECT_NE(child.shown().find("\x1b[?1049l"), std::string::npos) << "the alternate screen left, signal " << signal;
    return status.value_or(-1);
}

TEST(RunInTerminal, AQuitSignalEndsTheProcessAsThatSignalUnlessIgnoredAtStart) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        const int status = endOfRunAfterSignal(signal, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal << ", status " << status;
    }
    const int status = endOfRunAfterSignal(SIGHUP, SIGHUP);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an ignored SIGHUP, then Ctrl-C: status " << status;
}

}  // namespace
}  // namespace trijet
