#include "platform/headless/headless_machine.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/installed.h"
#include "console/screen_dump.h"
#include "core/flight_state.h"
#include "core/state_fields.h"

namespace trijet {
namespace {

// A `frame` or `type` that waits a day of virtual time for the program (longer than any flight
// can last) waits for something that never happens.
constexpr long long kLongestBlock = 24LL * 3600 * kPassesPerSecond;

// The machine's calls between two words to the caller of how far the run has come: a few
// microseconds of the menu's polls, a few milliseconds of flight.
constexpr unsigned kCallsPerProgress = 1024;

void flush(const TextSink& sink) {
    if (sink.flush) sink.flush();
}

class HeadlessMachine final : public Machine, public FlightWatcher {
public:
    HeadlessMachine(const TextScreen& screen, KeyboardBuffer& keyboard, Script script, const TextSink& out,
                    const TextSink& err, const HeadlessProgress& progress)
        : screen_(screen), keyboard_(keyboard), script_(std::move(script)), out_(out), err_(err), progress_(progress) {
        command_ = script_.next();
        // Clock lines at the head hold from the start, also for a read before the first wait.
        while (command_ && command_->kind == ScriptCommand::Kind::Clock) {
            seconds_ = static_cast<int>(command_->number);
            command_ = script_.next();
        }
    }

    void wait(long passes) override { letTimePass(passes, false); }
    void poll() override { letTimePass(kPassesPerPoll, true); }
    // The program only looks again until a key comes, and none can before the wait at hand ends:
    // the polls that end before it are passed in one step, the last one made as any poll.
    void waitForKey() override {
        if (waiting_ && !keyboard_.keyboardPending() && waitUntil_ > now_ + kPassesPerPoll) {
            now_ += (waitUntil_ - now_ - 1) / kPassesPerPoll * kPassesPerPoll;
        }
        poll();
    }
    void tone() override { letTimePass(kPassesPerTone, false); }
    int secondsOfDay() override { return seconds_; }

    // Only the address is kept, so show prints the values of the moment it runs and the state must
    // still exist then.
    void flightStateMade(const FlightState& state) override { state_ = &state; }

    void flightStarted() override {
        flightRunning_ = true;
        frame_ = 0;
        inPacing_ = false;
    }
    // Opens the moment at which a frame command for this number can complete; the next letTimePass
    // closes it again.
    void framePacing(int16_t frame) override {
        frame_ = frame;
        inPacing_ = true;
    }
    void flightEnded(std::optional<Outcome>) override {
        flightRunning_ = false;
        inPacing_ = false;
        if (command_ && command_->kind == ScriptCommand::Kind::Frame) {
            fail("the flight ended before frame " + std::to_string(command_->number));
        }
    }

    const std::optional<QuitProgram>& stoppedBy() const { return stoppedBy_; }

private:
    // No means the command is done, UntilTime that it waits for waitUntil_, and UntilLater that it
    // waits for something the program must do.
    enum class Blocked { No, UntilTime, UntilLater };

    void letTimePass(long passes, bool polling) {
        const long long end = now_ + (passes > 0 ? passes : 0);
        if (progress_ && ++calls_ % kCallsPerProgress == 0) tellProgress();
        // Nothing can happen before the wait at hand ends: the commands need not be looked at.
        if (waiting_ && waitUntil_ > end) {
            now_ = end;
            inPacing_ = false;
            return;
        }
        for (;;) {
            Blocked b = runCommands(polling);
            if (b == Blocked::UntilTime && waitUntil_ <= end) {
                now_ = waitUntil_;
                continue;
            }
            break;
        }
        now_ = end;
        inPacing_ = false;
    }

    // Runs every command that can complete at this moment, in order.
    Blocked runCommands(bool polling) {
        while (command_) {
            Blocked b = run(*command_, polling);
            if (b == Blocked::UntilLater) {
                if (blockedSince_ < 0) blockedSince_ = now_;
                if (now_ - blockedSince_ > kLongestBlock) fail(neverHappens(*command_));
                return b;
            }
            blockedSince_ = -1;
            if (b == Blocked::UntilTime) return b;
            command_ = script_.next();
        }
        flush(out_);
        throw QuitProgram{0};
    }

    static std::string neverHappens(const ScriptCommand& c) {
        if (c.kind == ScriptCommand::Kind::Frame) {
            return "frame " + std::to_string(c.number) + " is never reached: a day of virtual time went by without it";
        }
        return "type cannot go on: the program has not read the keyboard for a day of virtual time";
    }

    Blocked run(const ScriptCommand& c, bool polling) {
        switch (c.kind) {
            case ScriptCommand::Kind::Clock:
                seconds_ = static_cast<int>(c.number);
                return Blocked::No;
            case ScriptCommand::Kind::Dump:
                dump();
                return Blocked::No;
            case ScriptCommand::Kind::Show:
                show(c);
                return Blocked::No;
            case ScriptCommand::Kind::Type:
                if (keyboard_.keyboardPending()) return Blocked::UntilLater;
                for (const PcKey& k : c.keys) keyboard_.appendKey(k.character, k.scanCode);
                return Blocked::No;
            case ScriptCommand::Kind::Press:
                // Whatever is pending, as a key struck at this moment; one that finds the
                // buffer full is lost.
                for (const PcKey& k : c.keys) keyboard_.appendKey(k.character, k.scanCode);
                return Blocked::No;
            case ScriptCommand::Kind::Wait:
                if (!waiting_) {
                    waiting_ = true;
                    waitUntil_ = now_ + c.number;
                }
                if (now_ < waitUntil_) return Blocked::UntilTime;
                waiting_ = false;
                waitedOut_ += c.number;
                return Blocked::No;
            case ScriptCommand::Kind::Frame:
                return runFrameCommand(c, polling);
        }
        return Blocked::No;
    }

    Blocked runFrameCommand(const ScriptCommand& c, bool polling) {
        const std::string target = "frame " + std::to_string(c.number);
        // Must come before the next test, which counts an equal frame number as already passed
        // once the pacing moment is over.
        if (flightRunning_ && inPacing_ && frame_ == c.number) return Blocked::No;
        if (flightRunning_ && frame_ >= c.number) {
            fail(target + " is not ahead: the flight is at frame " + std::to_string(frame_));
        }
        // The program asks for a key that no later command can type: it would wait for ever.
        if (polling && !keyboard_.keyboardPending()) {
            fail(target + (flightRunning_ ? ": the flight waits for a key" : ": no flight is running"));
        }
        return Blocked::UntilLater;
    }

    void tellProgress() {
        try {
            progress_(done());
        } catch (const QuitProgram& quit) {
            stoppedBy_ = quit;
            throw;
        }
    }

    // The share of the script's waits gone by, 0 to 1.
    double done() const {
        const long long all = script_.waitPasses();
        if (all == 0) return 0;
        const long long current = waiting_ ? std::max(0LL, command_->number - (waitUntil_ - now_)) : 0;
        return static_cast<double>(waitedOut_ + current) / static_cast<double>(all);
    }

    // A dump no one takes is not made.
    void dump() {
        if (out_.write) out_.write(screenDump(screen_));
    }

    void show(const ScriptCommand& c) {
        if (state_ == nullptr) fail("show: the program has made no flight state yet");
        const auto fields = stateFields();
        std::string text;
        for (std::size_t index : c.fields) {
            const StateField& field = fields[index];
            text.append(field.name).append("=").append(fieldValue(field, *state_)).append("\n");
        }
        if (out_.write) out_.write(text);
    }

    [[noreturn]] void fail(const std::string& what) {
        flush(out_);
        if (err_.write) err_.write(scriptErrorText({command_->line, what}));
        throw QuitProgram{2};
    }

    const TextScreen& screen_;
    KeyboardBuffer& keyboard_;
    Script script_;
    const TextSink& out_;
    const TextSink& err_;
    const HeadlessProgress& progress_;

    std::optional<ScriptCommand> command_;  // the command at hand; none at the end of the script
    const FlightState* state_ = nullptr;
    long long now_ = 0;             // counted passes since the start
    long long waitUntil_ = 0;
    long long blockedSince_ = -1;
    bool waiting_ = false;
    long long waitedOut_ = 0;  // the passes of the waits ended
    unsigned calls_ = 0;
    std::optional<QuitProgram> stoppedBy_;  // thrown by the caller's progress
    int seconds_ = 0;
    bool flightRunning_ = false;
    bool inPacing_ = false;
    int16_t frame_ = 0;
};

}  // namespace

int runHeadless(Console& con, FlightWatchers& watchers, Script script, const TextSink& out, const TextSink& err,
                const std::function<void()>& program, const HeadlessProgress& progress) {
    HeadlessMachine headless(con.screen, con.keyboard, std::move(script), out, err, progress);
    int status = 0;
    {
        const Installed machine(con.machine, &headless);
        const Installed watching(watchers, watchers.with(headless));
        try {
            program();
        } catch (const QuitProgram& q) {
            status = q.status;
        }
    }
    flush(out);
    if (headless.stoppedBy()) throw *headless.stoppedBy();
    return status;
}

int runHeadless(Console& con, FlightWatchers& watchers, std::string_view script, const TextSink& out,
                const TextSink& err, const std::function<void()>& program, const HeadlessProgress& progress) {
    std::optional<Script> read;
    try {
        read = Script::read(script);
    } catch (const ScriptError& e) {
        if (err.write) err.write(scriptErrorText(e));
        return 2;
    }
    return runHeadless(con, watchers, std::move(*read), out, err, program, progress);
}

}  // namespace trijet
