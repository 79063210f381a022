#include "records/replay.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/installed.h"
#include "console/pc_keys.h"
#include "core/script_format.h"

namespace trijet {
namespace {

constexpr std::size_t kStatusWidth = 80;
constexpr std::string_view kViewerKeys = "Space + - . q";
constexpr long kPassesPerSlice = kPassesPerSecond / 10;  // at 1x

// The tape's oldest keys go, a whole word at a time, until it is at most `width` long.
void keepNewest(std::string& tape, std::size_t width) {
    while (tape.size() > width) {
        const std::size_t space = tape.find(' ');
        tape.erase(0, space == std::string::npos ? tape.size() - width : space + 1);
    }
}

class ReplayMachine final : public Machine, public FlightWatcher {
public:
    ReplayMachine(Machine& recording, const KeyboardBuffer& programKeys, const ReplayViewer& viewer)
        : recording_(recording), programKeys_(programKeys), viewer_(viewer) {}

    void wait(long passes) override {
        play([&] { recording_.wait(passes); });
        keepPace(passes, false);
    }
    void poll() override {
        play([&] { recording_.poll(); });
        keepPace(kPassesPerPoll, false);
    }
    void waitForKey() override {
        play([&] { recording_.waitForKey(); });
        keepPace(kPassesPerPoll, false);
    }
    void showCursor(bool visible) override {
        recording_.showCursor(visible);
        fromViewer([&] { viewer_.machine.showCursor(visible); });
    }
    void tone() override {
        play([&] { recording_.tone(); });
        keepPace(kPassesPerTone, true);
    }
    int secondsOfDay() override { return recording_.secondsOfDay(); }

    void framePacing(int16_t) override {
        if (!stepping_) return;
        stepping_ = false;
        paused_ = true;
    }

    const std::optional<QuitProgram>& viewerQuit() const { return viewerQuit_; }

private:
    // The recording's machine takes its turn, once the viewer lets it: its keys reach the
    // program's buffer, and the tape.
    template <class Call>
    void play(Call call) {
        holdWhilePaused();
        const uint8_t tail = programKeys_.tail();
        call();
        for (const PcKey key : programKeys_.keysSince(tail)) noteTyped(key);
    }

    // The viewer's machine lets the real time of `passes` go by at the speed chosen (a beep
    // sounds with its own time only at 1x), in slices of a tenth of a second of real time, so
    // that the viewer's keys are taken and a pause holds at once.
    void keepPace(long passes, bool beep) {
        showStatus();
        if (beep && speed() == 1) {
            fromViewer([&] { viewer_.machine.tone(); });
            takeViewerKeys();
            holdWhilePaused();
            return;
        }
        if (beep && viewer_.ring) viewer_.ring();
        for (long left = std::max(passes, 0L);;) {
            const long slice = std::min(left, kPassesPerSlice * speed());
            left -= slice;
            owed_ += slice;
            const long now = owed_ / speed();
            owed_ -= now * speed();
            fromViewer([&] { viewer_.machine.wait(now); });
            takeViewerKeys();
            holdWhilePaused();
            if (left == 0) return;
        }
    }

    void holdWhilePaused() {
        while (paused_) {
            showStatus();
            fromViewer([&] { viewer_.machine.waitForKey(); });
            takeViewerKeys();
        }
    }

    void takeViewerKeys() {
        uint8_t character = 0, scanCode = 0;
        while (viewer_.keys.takeKey(character, scanCode)) {
            switch (character) {
                case ' ':
                    paused_ = !paused_;
                    stepping_ = false;
                    break;
                case '+':
                    changeSpeed(+1);
                    break;
                case '-':
                    changeSpeed(-1);
                    break;
                case '.':
                    if (paused_) {
                        paused_ = false;
                        stepping_ = true;
                    }
                    break;
                case 'q':
                case 'Q':
                    stopForViewer(QuitProgram{0});
                default:
                    break;
            }
        }
        showStatus();
    }

    void changeSpeed(int step) {
        const int last = static_cast<int>(kReplaySpeeds.size()) - 1;
        speedIndex_ = std::clamp(speedIndex_ + step, 0, last);
        owed_ = 0;
    }

    int speed() const { return kReplaySpeeds[static_cast<std::size_t>(speedIndex_)]; }

    void noteTyped(PcKey key) {
        const std::string word = scriptWordForKey(key);
        if (!typed_.empty()) typed_.push_back(' ');
        typed_.append(word.empty() ? std::string_view("?") : std::string_view(word));
        keepNewest(typed_, kStatusWidth);
    }

    void showStatus() {
        if (viewer_.showStatus) viewer_.showStatus(replayStatus(speed(), paused_, typed_));
    }

    // A quit from the viewer's side ends the replay, not just the recording's run: noted, for
    // runReplay to hand back once the program has unwound.
    template <class Call>
    void fromViewer(Call call) {
        try {
            call();
        } catch (const QuitProgram& quit) {
            stopForViewer(quit);
        }
    }

    [[noreturn]] void stopForViewer(QuitProgram quit) {
        viewerQuit_ = quit;
        throw quit;
    }

    Machine& recording_;
    const KeyboardBuffer& programKeys_;
    const ReplayViewer& viewer_;
    int speedIndex_ = 0;
    long owed_ = 0;  // passes not yet paced, fewer than the speed: kept for the next wait
    bool paused_ = false;
    bool stepping_ = false;
    std::string typed_;
    std::optional<QuitProgram> viewerQuit_;
};

}  // namespace

std::string replayStatus(int speed, bool paused, const std::string& typed) {
    std::string left = "Replay " + std::to_string(speed) + "x";
    if (paused) left += "  paused";
    const std::string keys = "   keys: ";
    const std::size_t room = kStatusWidth - kViewerKeys.size() - 2;  // two blanks before the keys' help
    if (!typed.empty() && left.size() + keys.size() < room) {
        std::string tape = typed;
        keepNewest(tape, room - left.size() - keys.size());
        left += keys + tape;
    }
    left.append(kStatusWidth - kViewerKeys.size() - left.size(), ' ');
    return left.append(kViewerKeys);
}

std::optional<QuitProgram> runReplay(Console& con, FlightWatchers& watchers, const ReplayViewer& viewer,
                                     const std::function<void()>& program) {
    ReplayMachine replay(*con.machine, con.keyboard, viewer);
    const Installed machine(con.machine, &replay);
    const Installed watching(watchers, watchers.with(replay));
    try {
        program();
    } catch (const QuitProgram&) {
        if (!replay.viewerQuit()) throw;
    }
    return replay.viewerQuit();
}

}  // namespace trijet
