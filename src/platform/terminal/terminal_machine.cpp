#include "platform/terminal/terminal_machine.h"

#include <poll.h>

#include <cerrno>
#include <ctime>
#include <iostream>
#include <utility>

#include "console/installed.h"
#include "platform/terminal/curses_keys.h"
#include "platform/terminal/terminal_drawing.h"
#include "platform/terminal/terminal_mapping.h"
#include "platform/terminal/terminal_session.h"

namespace trijet {
namespace {

timespec toTimespec(TerminalMachine::Clock::duration d) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    if (ns < 0) ns = 0;
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

TerminalMachine::Clock::duration passesToDuration(long passes) {
    return std::chrono::nanoseconds(static_cast<int64_t>(passes) * 1'000'000'000 / kPassesPerSecond);
}

// What ended a sleep.
enum class Woken { Input, Signal, Time };

}  // namespace

struct TerminalMachine::Terminal {
    KeyboardBuffer& keyboard;
    std::function<void(uint8_t, uint8_t)> keyListener;

    TerminalSession session;
    CursesKeys keys;
    TerminalDrawing drawing;
    SoundMode soundMode = SoundMode::Bell;
    TerminalSound sound;

    Clock::time_point deadline{};
    EmptyReads emptyReads;
    bool helpAsked = false;  // F1 came: the card is shown before the wait goes on

    Terminal(const TextScreen& s, KeyboardBuffer& k) : keyboard(k), drawing(s) {}

    std::string open();
    void close();
    void wait(long passes);
    void waitForKey();
    enum class Until { Deadline, Key };
    void waitUntil(Until until);

    void holdWhileScreenHidden();
    void showKeyCard();
    void blockUntil(Clock::time_point until, bool accept, bool untilKey = false);
    Woken sleep(const timespec* timeout);
    bool takeInput(bool accept);
    Typed nextTyped();
};

std::string TerminalMachine::Terminal::open() {
    if (std::string problem = session.open(); !problem.empty()) return problem;
    drawing.start(session.utf8());
    // The quit signals are blocked first: a sound server's threads, started as its device opens,
    // keep the mask they started with, and a signal taken there would never wake a wait.
    session.takeOver();
    sound.start(soundMode, session.type());
    keys.defineKeypad();
    deadline = Clock::now();
    session.askToGrowIfSmall();
    drawing.layout();
    return {};
}

void TerminalMachine::Terminal::close() {
    if (!session.isOpen()) return;
    drawing.close();
    session.close();
    sound.stop();
}

void TerminalMachine::Terminal::wait(long passes) {
    deadline = nextDeadline(deadline, Clock::now(), passesToDuration(passes));
    waitUntil(Until::Deadline);
}

void TerminalMachine::Terminal::waitForKey() {
    waitUntil(Until::Key);
    // Held for as long as the pilot took: the next wait is measured from now.
    deadline = Clock::now();
}

// What every wait does: a quit that came is taken and the screen shown; then, held while the
// screen cannot be seen, blocks until the deadline or until a key is in the buffer.
void TerminalMachine::Terminal::waitUntil(Until until) {
    checkQuit();
    drawing.show();
    const bool forKey = until == Until::Key;
    for (;;) {
        if (forKey && keyboard.keyboardPending()) return;
        holdWhileScreenHidden();
        blockUntil(forKey ? Clock::time_point::max() : deadline, true, forKey);
        if (!forKey && !drawing.tooSmall() && !helpAsked) return;
    }
}

// Time stands still while the terminal is too small for the screen or the key card is over it:
// the deadline moves on by the time held.
void TerminalMachine::Terminal::holdWhileScreenHidden() {
    if (!drawing.tooSmall() && !helpAsked) return;
    const auto heldFrom = Clock::now();
    while (drawing.tooSmall() || helpAsked) {
        if (drawing.tooSmall()) {
            blockUntil(Clock::time_point::max(), false);
        } else {
            showKeyCard();
        }
    }
    deadline += Clock::now() - heldFrom;
}

// The key card over the screen until the next key, which only closes it.
void TerminalMachine::Terminal::showKeyCard() {
    helpAsked = false;
    drawing.showKeyCard();
    while (nextTyped().kind == Typed::Kind::Resize) drawing.layout();
    drawing.hideKeyCard();
}

// Blocks until `until` (or, with the time point's maximum, until the screen comes back or, with
// `untilKey`, a key is in the buffer), taking input as it comes. Looks at the input at least
// once, even when `until` has passed.
void TerminalMachine::Terminal::blockUntil(Clock::time_point until, bool accept, bool untilKey) {
    const bool forever = until == Clock::time_point::max();
    for (bool first = true;; first = false) {
        checkQuit();
        // The screen went (or, while held, came back), or F1 came: the caller decides what next.
        if (accept ? drawing.tooSmall() || helpAsked : !drawing.tooSmall()) return;
        if (untilKey && keyboard.keyboardPending()) return;
        auto now = Clock::now();
        if (!forever && now >= until && !first) return;
        // Woken for the blink's beat, the wait's end need not be met to the microsecond.
        const auto blinkAt = accept ? drawing.turnBlink(now) : Clock::time_point::max();
        const bool forBlink = blinkAt < until;
        // The kernel lets poll fire up to a thousandth of its timeout late (a millisecond on a
        // one-second frame): on long waits wake that much early and finish with a short wait.
        auto remaining = (forBlink ? blinkAt : until) - now;
        auto early = remaining / 1000 + std::chrono::microseconds(50);
        bool twoSteps = !forBlink && remaining > std::chrono::milliseconds(20);
        timespec timeout = toTimespec(twoSteps ? remaining - early : remaining);
        switch (sleep(forever && !forBlink ? nullptr : &timeout)) {
            case Woken::Time:
                break;
            case Woken::Signal:
                checkQuit();
                takeInput(accept);  // a resize shows up as KEY_RESIZE
                emptyReads.reset();
                break;
            case Woken::Input:
                if (emptyReads.goneAfter(takeInput(accept))) terminalGone();
                if (accept) drawing.show();  // a resize may have asked for the whole picture
                break;
        }
    }
}

// Sleeps until the terminal has input, a signal comes or `timeout` (none: no time limit) has
// passed. A terminal that hung up or fails has gone.
Woken TerminalMachine::Terminal::sleep(const timespec* timeout) {
    pollfd input{session.inputFd(), POLLIN, 0};
    const int ready = ppoll(&input, 1, timeout, &session.waitMask());
    if (ready < 0) {
        if (errno != EINTR) terminalGone();
        return Woken::Signal;
    }
    if (ready == 0) return Woken::Time;
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) terminalGone();
    return Woken::Input;
}

// Everything typed so far, into the buffer (or dropped, while the screen cannot be seen).
// Returns whether anything came.
bool TerminalMachine::Terminal::takeInput(bool accept) {
    bool any = false;
    while (const std::optional<Typed> typed = keys.read(drawing.inputWindow())) {
        any = true;
        switch (typed->kind) {
            case Typed::Kind::Quit:
                throw QuitProgram{0};
            case Typed::Kind::Resize:
                drawing.layout();
                break;
            case Typed::Kind::Help:
                if (!accept) break;
                helpAsked = true;
                return any;  // what follows waits for the card
            case Typed::Kind::Key:
                if (accept && keyboard.appendKey(typed->key.character, typed->key.scanCode) && keyListener) {
                    keyListener(typed->key.character, typed->key.scanCode);
                }
                break;
            case Typed::Kind::Other:
                break;
        }
    }
    return any;
}

// Blocks until the terminal sends something; Ctrl-C and the quit signals quit.
Typed TerminalMachine::Terminal::nextTyped() {
    checkQuit();
    std::optional<Typed> typed = keys.read(drawing.inputWindow());
    while (!typed) {
        const Woken woken = sleep(nullptr);  // after a signal, a resize comes as KEY_RESIZE
        checkQuit();
        typed = keys.read(drawing.inputWindow());
        if (woken == Woken::Input && emptyReads.goneAfter(typed.has_value())) terminalGone();
    }
    if (typed->kind == Typed::Kind::Quit) throw QuitProgram{0};
    return *typed;
}

TerminalMachine::TerminalMachine(TextScreen& screen, KeyboardBuffer& keyboard, SoundMode sound)
    : term_(std::make_unique<Terminal>(screen, keyboard)) {
    term_->soundMode = sound;
}

TerminalMachine::~TerminalMachine() { close(); }

std::string TerminalMachine::open() { return term_->open(); }

void TerminalMachine::close() { term_->close(); }

void TerminalMachine::wait(long passes) { term_->wait(passes); }

void TerminalMachine::poll() { term_->wait(kPassesPerPoll); }

void TerminalMachine::waitForKey() { term_->waitForKey(); }

void TerminalMachine::showCursor(bool visible) { term_->drawing.showCursor(visible); }

void TerminalMachine::tone() {
    term_->sound.ring();
    term_->wait(kPassesPerTone);
}

int TerminalMachine::secondsOfDay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_sec > 59 ? 59 : local.tm_sec;
}

// The status tells of the picture: the picture goes out first (the end of a recording comes
// before any wait has shown its last screen).
void TerminalMachine::showStatus(const std::string& text) {
    term_->drawing.show();
    if (!term_->drawing.showStatus(text)) term_->session.setTitle(text);
}

void TerminalMachine::ring() { term_->sound.ring(); }

// The quit signals are blocked outside a wait: a sleep of no time lets one that came be taken.
void TerminalMachine::lookAtInput() {
    Terminal& t = *term_;
    checkQuit();
    timespec none{0, 0};
    switch (t.sleep(&none)) {
        case Woken::Time:
            break;
        case Woken::Signal:
            checkQuit();
            t.takeInput(true);
            t.emptyReads.reset();
            break;
        case Woken::Input:
            if (t.emptyReads.goneAfter(t.takeInput(true))) terminalGone();
            break;
    }
}

TerminalMachine::Clock::time_point TerminalMachine::deadline() const { return term_->deadline; }

void TerminalMachine::onKey(std::function<void(uint8_t, uint8_t)> listener) {
    term_->keyListener = std::move(listener);
}

int runInTerminal(Console& con, const std::function<void()>& program, SoundMode sound) {
    return runInTerminal(
        con, con.keyboard,
        [&program](TerminalMachine&) {
            program();
            return 0;
        },
        sound);
}

int runInTerminal(Console& con, KeyboardBuffer& keys, const std::function<int(TerminalMachine&)>& program,
                  SoundMode sound) {
    installQuitSignals();
    int status = 0;
    {
        TerminalMachine machine(con.screen, keys, sound);
        std::string problem = machine.open();
        if (!problem.empty()) {
            restoreQuitSignals();
            std::cerr << problem << "\n";
            return 2;
        }
        const Installed installed(con.machine, &machine);
        try {
            status = program(machine);
        } catch (const QuitProgram& quit) {
            status = quit.status;
        } catch (...) {
            machine.close();
            restoreQuitSignals();
            throw;
        }
        machine.close();
    }
    restoreQuitSignals();
    return exitStatusAfterQuit(status);
}

}  // namespace trijet
