#include "platform/terminal/terminal_machine.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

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
// through a pipe as the (character, scan code) pairs put into the keyboard buffer, then a final
// pair 0xFF 0xFF when the machine quit. At a prompt the machine waits for each key instead of
// passing time, with its cursor shown at row 11, column 57, and reports (character, 1 when the
// deadline chain started afresh at the key).
class PtyMachine {
public:
    enum class Mode { Frames, Prompt };

    explicit PtyMachine(const char* locale, Mode mode = Mode::Frames, unsigned short rows = 25) {
        int report[2];
        if (pipe(report) != 0) return;
        winsize size{};
        size.ws_row = rows;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            close(report[0]);
            runChild(report[1], locale, mode);
        }
        close(report[1]);
        report_ = report[0];
    }

    ~PtyMachine() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (report_ >= 0) close(report_);
    }

    bool started() const { return pid_ > 0 && master_ >= 0; }

    void resize(unsigned short rows, unsigned short columns) {
        winsize size{};
        size.ws_row = rows;
        size.ws_col = columns;
        ioctl(master_, TIOCSWINSZ, &size);
    }

    void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

    // The next pair reported, read within a few seconds; -1 when none came.
    int nextPair() {
        unsigned char pair[2];
        size_t have = 0;
        const auto giveUp = Clock::now() + 10s;
        while (have < 2 && Clock::now() < giveUp) {
            pollfd fds[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
            if (poll(fds, 2, 100) <= 0) continue;
            if (fds[1].revents & POLLIN) drainScreen();
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                ssize_t n = read(report_, pair + have, 2 - have);
                if (n <= 0) return -1;
                have += static_cast<size_t>(n);
            }
        }
        return have == 2 ? pair[0] << 8 | pair[1] : -1;
    }

    // Everything the machine has sent to the terminal so far.
    const std::string& screenBytes() {
        for (int i = 0; i < 20; ++i) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 50) > 0 && (fd.revents & POLLIN)) drainScreen();
        }
        return screen_;
    }

    int exitStatus() {
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    void drainScreen() {
        char buffer[4096];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) screen_.append(buffer, static_cast<size_t>(n));
    }

    [[noreturn]] static void runChild(int reportFd, const char* locale, Mode mode) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", locale, 1);
        TextScreen screen;
        KeyboardBuffer keyboard;
        TerminalMachine machine(screen, keyboard);
        auto report = [reportFd](uint8_t a, uint8_t b) {
            unsigned char pair[2] = {a, b};
            if (write(reportFd, pair, 2) != 2) _exit(4);
        };
        if (mode == Mode::Frames) {
            machine.onKey([&](uint8_t character, uint8_t scanCode) {
                report(character, scanCode);
                keyboard.flushKeyboard();
            });
        }
        if (!machine.open().empty()) _exit(3);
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
            _exit(quit.status);
        }
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int report_ = -1;
    bool reaped_ = false;
    std::string screen_;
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
        m.type(c.typed);
        EXPECT_EQ(m.nextPair(), c.expected) << "typed " << testing::PrintToString(c.typed);
    }
    m.type("\x03");
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF)) << "Ctrl-C quits";
    EXPECT_EQ(m.exitStatus(), 0);
}

TEST(TerminalMachine, GlyphsAreUnicodeInAUtf8LocaleAndAsciiElsewhere) {
    {
        PtyMachine m("C.UTF-8");
        ASSERT_TRUE(m.started());
        const std::string& shown = m.screenBytes();
        EXPECT_NE(shown.find("\u2588\u263C"), std::string::npos);  // full block, sun
        m.type("\x03");
        EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    }
    {
        PtyMachine m("C");
        ASSERT_TRUE(m.started());
        const std::string& shown = m.screenBytes();
        EXPECT_NE(shown.find("#*"), std::string::npos);
        EXPECT_EQ(shown.find("\xE2\x96\x88"), std::string::npos);
        m.type("\x03");
        EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    }
}

// Whether `text` reaches the terminal after the first `from` bytes, within a few seconds.
bool shownAfter(PtyMachine& m, std::size_t from, const std::string& text) {
    const auto giveUp = Clock::now() + 10s;
    while (Clock::now() < giveUp) {
        const std::string& shown = m.screenBytes();
        if (shown.size() > from && shown.find(text, from) != std::string::npos) return true;
    }
    return false;
}

TEST(TerminalMachine, F1ShowsTheKeyCardUntilTheNextKeyWhichGoesNoFurther) {
    PtyMachine m("C.UTF-8");
    ASSERT_TRUE(m.started());
    const std::size_t before = m.screenBytes().size();
    m.type("\x1bOP");  // F1, as xterm sends it in keypad mode
    EXPECT_TRUE(shownAfter(m, before, "KEYS"));
    EXPECT_TRUE(shownAfter(m, before, "Any key: back"));

    const std::size_t card = m.screenBytes().size();
    m.type("x");  // closes the card and is taken by nothing else
    EXPECT_TRUE(shownAfter(m, card, "\u2588\u263C")) << "the screen as it was";
    m.type("t");
    EXPECT_EQ(m.nextPair(), pair('t', 20));
    m.type("\x03");
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    EXPECT_EQ(m.exitStatus(), 0);
}

TEST(TerminalMachine, ATooSmallWindowIsAskedToGrowAndGetsItsSizeBack) {
    PtyMachine m("C.UTF-8", PtyMachine::Mode::Frames, 24);
    ASSERT_TRUE(m.started());
    std::string shown = m.screenBytes();
    EXPECT_NE(shown.find("\x1b[8;25;80t"), std::string::npos) << "asked to grow";
    EXPECT_NE(shown.find("This one is 80 x 24."), std::string::npos) << "until then, what it has";
    EXPECT_EQ(shown.find("\u2588\u263C"), std::string::npos);
    m.resize(25, 80);  // the window grew
    shown = m.screenBytes();
    EXPECT_NE(shown.find("\u2588\u263C"), std::string::npos) << "the screen once there is room";
    m.type("\x03");
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    EXPECT_NE(m.screenBytes().find("\x1b[8;24;80t"), std::string::npos) << "the old size back";
    EXPECT_EQ(m.exitStatus(), 0);
}

TEST(TerminalMachine, APromptWaitsForTheKeyWithItsCursorShownAndStartsTimeAfresh) {
    PtyMachine m("C.UTF-8", PtyMachine::Mode::Prompt);
    ASSERT_TRUE(m.started());
    for (const char* key : {"4", "2"}) {
        usleep(300'000);  // the pilot thinks
        m.type(key);
        EXPECT_EQ(m.nextPair(), pair(key[0], 1)) << key;
    }
    const std::string& shown = m.screenBytes();
    EXPECT_NE(shown.find("\x1b[?25h"), std::string::npos) << "cursor shown";
    EXPECT_NE(shown.find("\x1b[11;57H"), std::string::npos) << "cursor at the prompt";
    m.type("\x03");
    EXPECT_EQ(m.nextPair(), pair(0xFF, 0xFF));
    EXPECT_EQ(m.exitStatus(), 0);
}

// runInTerminal in a child on a pseudo-terminal, waiting frame after frame; `ignored` is set to
// SIG_IGN first, as nohup or a shell's background job would. Returns the wait status once the
// parent has sent `signal` and, should that not end the child, typed Ctrl-C.
int endOfRunAfterSignal(int signal, int ignored) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        const rlimit noCore{0, 0};  // SIGQUIT would leave one
        setrlimit(RLIMIT_CORE, &noCore);
        if (ignored != 0) std::signal(ignored, SIG_IGN);
        Console con;
        _exit(runInTerminal(con, [&con] {
            for (;;) countedPause(con, 190);
        }));
    }
    std::string shown;
    auto drain = [&](int ms) {
        pollfd fd{master, POLLIN, 0};
        char buffer[4096];
        while (poll(&fd, 1, ms) > 0) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, static_cast<size_t>(n));
        }
    };
    drain(500);  // the terminal taken over
    kill(pid, signal);
    drain(300);
    const char quit = '\x03';
    if (write(master, &quit, 1) != 1) ADD_FAILURE() << "cannot type Ctrl-C";
    int status = 0;
    waitpid(pid, &status, 0);
    drain(100);
    close(master);
    EXPECT_NE(shown.find("\x1b[?1049l"), std::string::npos) << "the alternate screen left, signal " << signal;
    return status;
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
