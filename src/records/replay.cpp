#include "records/replay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "console/installed.h"
#include "console/pc_keys.h"
#include "core/flight_state.h"
#include "core/script_format.h"

namespace trijet {
namespace {

constexpr std::size_t kStatusWidth = 80;
constexpr std::string_view kViewerKeys = "Space+-. <> PgUp/Dn Home t c q";
constexpr long kPassesPerSlice = kPassesPerSecond / 10;  // at 1x

// The seeks, by the scan code of the key (Left, Right, Page Up, Page Down): frames to move.
struct SeekKey {
    uint8_t scanCode;
    long frames;
};
constexpr std::array kSeekKeys{SeekKey{75, -10}, SeekKey{77, +10}, SeekKey{73, -60}, SeekKey{81, +60}};
constexpr uint8_t kHomeScanCode = 71;

// The tape's oldest keys go, a whole word at a time, until it is at most `width` long.
void keepNewest(std::string& tape, std::size_t width) {
    while (tape.size() > width) {
        const std::size_t space = tape.find(' ');
        tape.erase(0, space == std::string::npos ? tape.size() - width : space + 1);
    }
}

// "Reading the recording: 42%"
std::string shareSaid(std::string said, double done) {
    const long percent = std::clamp(std::lround(std::floor(done * 100)), 0L, 100L);
    return said.append(": ").append(std::to_string(percent)).append("%");
}

// A run of the recording that the viewer waits through unpaced (the first pass, a seek): every
// 50 ms of real time the viewer's keys are looked at, and q ends it as Ctrl-C and the quit
// signals do; from half a second on the status row says how far it has come.
class Answering {
public:
    explicit Answering(const ReplayViewer* viewer) : viewer_(viewer), start_(Clock::now()), looked_(start_) {}

    // Throws QuitProgram when the viewer quits; `said` gives the status line.
    template <class Said>
    void look(const Said& said) {
        if (viewer_ == nullptr) return;
        const Clock::time_point now = Clock::now();
        if (now - looked_ < std::chrono::milliseconds(50)) return;
        looked_ = now;
        if (viewer_->lookAtKeys) viewer_->lookAtKeys();
        quitOnQ(viewer_->keys);
        if (now - start_ >= std::chrono::milliseconds(500) && viewer_->showStatus) viewer_->showStatus(said());
    }

private:
    using Clock = std::chrono::steady_clock;

    // The other keys stay, in their order, for the replay to take once it plays.
    static void quitOnQ(KeyboardBuffer& keys) {
        std::vector<PcKey> kept;
        bool quit = false;
        uint8_t character = 0, scanCode = 0;
        while (keys.takeKey(character, scanCode)) {
            if (character == 'q' || character == 'Q') quit = true;
            kept.push_back({character, scanCode});
        }
        if (quit) throw QuitProgram{0};
        for (const PcKey key : kept) keys.appendKey(key.character, key.scanCode);
    }

    const ReplayViewer* viewer_;
    Clock::time_point start_;
    Clock::time_point looked_;
};

// Counts the frames of a run as they come, and notes in which the aircraft arrived on the ground.
class FrameCounter final : public FlightWatcher {
public:
    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override { ++flight_; }
    void framePacing(int16_t frame) override {
        frames.push_back({flight_, frame, false, false, share});
        touchdowns_ = touchdowns();
    }
    void frameEnded() override { noteTouchdown(); }
    void flightEnded(std::optional<Outcome>) override {
        noteTouchdown();
        if (!frames.empty()) frames.back().flightEnds = true;
    }
    void flightQuit() override { noteTouchdown(); }

    std::vector<RecordedFrame> frames;
    double share = 0;

private:
    void noteTouchdown() {
        if (!frames.empty() && touchdowns() != touchdowns_) frames.back().touchdown = true;
    }
    int16_t touchdowns() const { return state_ ? state_->touchdownCount : int16_t{0}; }
    const FlightState* state_ = nullptr;
    int flight_ = 0;
    int16_t touchdowns_ = 0;
};

// The recording's frames, with what the status and the seeks ask of each flight.
class Timeline {
public:
    explicit Timeline(std::vector<RecordedFrame> frames) : frames_(std::move(frames)) {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const auto flight = static_cast<std::size_t>(frames_[i].flight);
            if (flights_.size() <= flight) flights_.resize(flight + 1, Flight{static_cast<long>(i) + 1, 0, {}});
            flights_[flight].last = static_cast<long>(i) + 1;
            if (frames_[i].touchdown) flights_[flight].touchdowns.push_back(static_cast<long>(i) + 1);
        }
    }

    long size() const { return static_cast<long>(frames_.size()); }
    const RecordedFrame& at(long index) const { return frames_[static_cast<std::size_t>(index - 1)]; }
    long clamp(long index) const { return std::clamp(index, 1L, size()); }
    long firstOfFlight(long index) const { return flightOf(index).first; }
    long lastOfFlight(long index) const { return flightOf(index).last; }
    std::vector<int> touchdownFrames(long index) const {
        std::vector<int> numbers;
        for (const long t : flightOf(index).touchdowns) numbers.push_back(at(t).frame);
        return numbers;
    }
    // The frame that shows the last touchdown of the recording: the one after it, where the
    // flight goes on; none without one.
    std::optional<long> lastTouchdown() const {
        for (long i = size(); i >= 1; --i) {
            if (at(i).touchdown) return std::min(i + 1, lastOfFlight(i));
        }
        return std::nullopt;
    }

private:
    struct Flight {
        long first = 0;
        long last = 0;
        std::vector<long> touchdowns;
    };
    const Flight& flightOf(long index) const { return flights_[static_cast<std::size_t>(at(index).flight)]; }

    std::vector<RecordedFrame> frames_;
    std::vector<Flight> flights_;  // by number; 0 unused
};

// What the viewer has chosen, kept from one run of the recording to the next.
struct ViewerChoices {
    int speedIndex = 0;
    bool paused = false;
    std::string typed;
    std::string word;
};

// Thrown out of the program when the viewer seeks: the recording is run again to `frame`.
struct Seek {
    long frame;
    bool takeOver = false;
};

// One run of the recording from its start: the program's machine, and one of its watchers.
class ReplayRun final : public Machine, public FlightWatcher {
public:
    ReplayRun(Console& con, const FlightWatchers& recordingSide, const FlightWatchers& pilotSide,
              const ReplayViewer& viewer, const Timeline& timeline, ViewerChoices& choices, Seek target)
        : recording_(*con.machine),
          programKeys_(con.keyboard),
          recordingSide_(recordingSide),
          pilotSide_(pilotSide),
          viewer_(viewer),
          timeline_(timeline),
          choices_(choices),
          target_(target) {}

    void wait(long passes) override {
        switch (turn()) {
            case Turn::Seeking: recording_.wait(passes); return;
            case Turn::Recording: played([&] { recording_.wait(passes); }); keepPace(passes, false); return;
            case Turn::Pilot: piloted([&] { viewer_.machine.wait(passes); }); return;
        }
    }
    void poll() override {
        switch (turn()) {
            case Turn::Seeking: recording_.poll(); return;
            case Turn::Recording: played([&] { recording_.poll(); }); keepPace(kPassesPerPoll, false); return;
            case Turn::Pilot: piloted([&] { viewer_.machine.poll(); }); return;
        }
    }
    void waitForKey() override {
        switch (turn()) {
            case Turn::Seeking: recording_.waitForKey(); return;
            case Turn::Recording:
                played([&] { recording_.waitForKey(); });
                keepPace(kPassesPerPoll, false);
                return;
            case Turn::Pilot: piloted([&] { viewer_.machine.waitForKey(); }); return;
        }
    }
    void tone() override {
        switch (turn()) {
            case Turn::Seeking: recording_.tone(); return;
            case Turn::Recording: played([&] { recording_.tone(); }); keepPace(kPassesPerTone, true); return;
            case Turn::Pilot: piloted([&] { viewer_.machine.tone(); }); return;
        }
    }
    void showCursor(bool visible) override {
        if (!takenOver_) recording_.showCursor(visible);
        fromViewer([&] { viewer_.machine.showCursor(visible); });
    }
    int secondsOfDay() override {
        if (!takenOver_) return recording_.secondsOfDay();
        int seconds = 0;
        fromViewer([&] { seconds = viewer_.machine.secondsOfDay(); });
        return seconds;
    }

    void flightStateMade(const FlightState& state) override {
        state_ = &state;
        side().flightStateMade(state);
    }
    void flightStarted() override {
        inFlight_ = true;
        side().flightStarted();
    }
    void framePacing(int16_t frame) override {
        ++index_;
        atPacing_ = true;
        if (seeking_ && index_ >= target_.frame) {
            seeking_ = false;
            if (target_.takeOver) takeOver();
        } else if (stepping_) {
            stepping_ = false;
            choices_.paused = true;
        }
        if (takeOverPending_) takeOver();
        side().framePacing(frame);
    }
    void frameEnded() override { side().frameEnded(); }
    void flightEnded(std::optional<Outcome> outcome) override {
        inFlight_ = false;
        if (takeOverPending_) {
            // It ended in the frame that was to be handed over: nothing is left to take.
            takeOverPending_ = false;
            choices_.word = "no flight to take over";
        }
        side().flightEnded(outcome);
    }
    void flightQuit() override { side().flightQuit(); }

    const std::optional<QuitProgram>& viewerQuit() const { return viewerQuit_; }

    bool seeking() const { return seeking_; }
    // "Going to frame 591: 42%": by the recording's time where the first pass told it, else by
    // the frames passed.
    std::string seekSaid(double done) const {
        const RecordedFrame& sought = timeline_.at(target_.frame);
        std::string said = "Going to frame ";
        said.append(std::to_string(sought.frame));
        return shareSaid(said, sought.share > 0 ? done / sought.share
                                                : static_cast<double>(index_) / static_cast<double>(target_.frame));
    }

private:
    enum class Turn { Seeking, Recording, Pilot };

    // Whose machine runs this call: the recording's, straight on while seeking, else once the
    // viewer lets it; or the pilot's, once taken over (which a key during a pause may do).
    Turn turn() {
        if (seeking_) return Turn::Seeking;
        holdWhilePaused();
        return takenOver_ ? Turn::Pilot : Turn::Recording;
    }

    const FlightWatchers& side() const { return takenOver_ ? pilotSide_ : recordingSide_; }

    // The recording's machine takes its turn: its keys reach the program's buffer, and the tape.
    template <class Call>
    void played(Call call) {
        atPacing_ = false;
        const uint8_t tail = programKeys_.tail();
        call();
        for (const PcKey key : programKeys_.keysSince(tail)) noteTyped(key);
    }

    // The pilot's machine runs the call; the keys it took reach the program as they do in flight.
    template <class Call>
    void piloted(Call call) {
        fromViewer(call);
        uint8_t character = 0, scanCode = 0;
        while (viewer_.keys.takeKey(character, scanCode)) programKeys_.appendKey(character, scanCode);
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
        while (choices_.paused && !takenOver_) {
            showStatus();
            fromViewer([&] { viewer_.machine.waitForKey(); });
            takeViewerKeys();
        }
    }

    void takeViewerKeys() {
        uint8_t character = 0, scanCode = 0;
        while (!takenOver_ && viewer_.keys.takeKey(character, scanCode)) {
            choices_.word.clear();
            switch (character) {
                case ' ':
                    choices_.paused = !choices_.paused;
                    stepping_ = false;
                    break;
                case '+': changeSpeed(+1); break;
                case '-': changeSpeed(-1); break;
                case '.':
                    if (choices_.paused) {
                        choices_.paused = false;
                        stepping_ = true;
                    }
                    break;
                case 'c':
                case 'C': askToTakeOver(); break;
                case 't':
                case 'T': seekToTouchdown(); break;
                case 'q':
                case 'Q': stopForViewer(QuitProgram{0});
                case 0: seekByKey(scanCode); break;
                default: break;
            }
            if (viewer_.frameSought) {
                if (const std::optional<long> frame = viewer_.frameSought()) seekTo(*frame);
            }
        }
        if (!takenOver_) showStatus();
    }

    void changeSpeed(int step) {
        const int last = static_cast<int>(kReplaySpeeds.size()) - 1;
        choices_.speedIndex = std::clamp(choices_.speedIndex + step, 0, last);
        owed_ = 0;
    }

    int speed() const { return kReplaySpeeds[static_cast<std::size_t>(choices_.speedIndex)]; }

    void seekByKey(uint8_t scanCode) {
        if (scanCode == kHomeScanCode) {
            if (index_ > 0) seekTo(timeline_.firstOfFlight(index_));
            seekTo(1);
        }
        for (const SeekKey& key : kSeekKeys) {
            if (key.scanCode == scanCode) seekTo(index_ + key.frames);
        }
    }

    void seekToTouchdown() {
        if (const std::optional<long> touchdown = timeline_.lastTouchdown()) seekTo(*touchdown);
        choices_.word = "no touchdown";
        seekTo(timeline_.size());
    }

    // Ends this run: the recording runs again to the frame, as near as it has one.
    void seekTo(long frame) {
        if (timeline_.size() == 0) {
            choices_.word = "no frame to go to";
            return;
        }
        choices_.typed.clear();
        throw Seek{timeline_.clamp(frame)};
    }

    // At a frame's pacing, now; between, at the next one, playing on to it.
    void askToTakeOver() {
        if (!inFlight_) {
            choices_.word = "no flight to take over";
            return;
        }
        if (atPacing_) {
            takeOver();
            return;
        }
        takeOverPending_ = true;
        choices_.paused = false;
        stepping_ = false;
        choices_.word = "the controls at the next frame";
    }

    void takeOver() {
        takeOverPending_ = false;
        takenOver_ = true;
        choices_.paused = false;
        stepping_ = false;
        pilotSide_.flightStateMade(*state_);
        pilotSide_.flightStarted();
        const int frame = index_ > 0 ? timeline_.at(index_).frame : 0;
        std::string said = "You have the controls from frame ";
        said.append(std::to_string(frame));
        if (viewer_.showStatus) viewer_.showStatus(said);
    }

    void noteTyped(PcKey key) {
        const std::string word = scriptWordForKey(key);
        std::string& typed = choices_.typed;
        if (!typed.empty()) typed.push_back(' ');
        typed.append(word.empty() ? std::string_view("?") : std::string_view(word));
        keepNewest(typed, kStatusWidth);
    }

    void showStatus() {
        if (viewer_.showFrame && index_ > 0) viewer_.showFrame(index_);
        if (!viewer_.showStatus) return;
        ReplayStatus status{speed(), choices_.paused, 0, 0, {}, choices_.word, choices_.typed};
        if (index_ > 0) {
            status.frame = timeline_.at(index_).frame;
            status.lastFrame = timeline_.at(timeline_.lastOfFlight(index_)).frame;
            status.touchdowns = timeline_.touchdownFrames(index_);
        }
        viewer_.showStatus(replayStatus(status));
    }

    // A quit from the viewer's side ends the replay, not just the recording's run: noted, for
    // runReplay to tell once the program has unwound.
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
    KeyboardBuffer& programKeys_;
    const FlightWatchers& recordingSide_;
    const FlightWatchers& pilotSide_;
    const ReplayViewer& viewer_;
    const Timeline& timeline_;
    ViewerChoices& choices_;
    const Seek target_;

    const FlightState* state_ = nullptr;
    long index_ = 0;  // of the frame whose pacing came last, from 1
    bool seeking_ = target_.frame > 0;
    bool atPacing_ = false;  // no call of the recording's machine since that pacing
    bool inFlight_ = false;
    bool stepping_ = false;
    bool takeOverPending_ = false;
    bool takenOver_ = false;
    long owed_ = 0;  // passes not yet paced, fewer than the speed: kept for the next wait
    std::optional<QuitProgram> viewerQuit_;
};

// How one run of the recording ended.
struct RunEnd {
    std::optional<Seek> seek;              // the viewer seeks: run again
    std::optional<QuitProgram> viewerQuit;  // the viewer, or the pilot's program, ended it
    int recordingStatus = 0;               // otherwise the recording came to its end
};

RunEnd runOnce(Console& con, const RecordingRun& recording, const ReplayViewer& viewer, const Timeline& timeline,
               ViewerChoices& choices, const FlightWatchers& pilotSide, const ProgramOnMachine& program, Seek target) {
    // Each run starts from the program's first state, as the recording did.
    con.screen = TextScreen{};
    con.keyboard = KeyboardBuffer{};
    con.random = RandomGenerator{};
    RunEnd end;
    // A seek answers the viewer until it gets there.
    const ReplayRun* running = nullptr;
    Answering answering(&viewer);
    const RunProgress progress = [&](double done) {
        if (running != nullptr && running->seeking()) answering.look([&] { return running->seekSaid(done); });
    };
    try {
        end.recordingStatus = recording(
            con,
            [&](const FlightWatchers& recordingSide) {
                ReplayRun run(con, recordingSide, pilotSide, viewer, timeline, choices, target);
                running = &run;
                const Installed machine(con.machine, &run);
                try {
                    program(FlightWatchers{}.with(run));
                } catch (const Seek& seek) {
                    end.seek = seek;
                } catch (const QuitProgram&) {
                    running = nullptr;
                    if (!run.viewerQuit()) throw;
                    end.viewerQuit = run.viewerQuit();
                }
                running = nullptr;
            },
            target.frame > 0 ? progress : RunProgress{});
    } catch (const QuitProgram& quit) {
        end.viewerQuit = quit;  // from the seek's answering
    }
    return end;
}

// The recording has come to its end, its last screen showing: a seek runs it again, c there
// takes the controls at its last frame when its flight had not ended, any other key ends.
std::optional<Seek> afterTheEnd(const ReplayViewer& viewer, const Timeline& timeline, int status, ReplayEnd& end) {
    const std::string said = status == 0 ? "End of the recording" : "The recording stopped on an error";
    std::string word = ": press a key";
    const long last = timeline.size();
    viewer.keys.flushKeyboard();
    for (;;) {
        if (viewer.showStatus) viewer.showStatus(std::string(said).append(word));
        try {
            viewer.machine.waitForKey();
        } catch (const QuitProgram& quit) {
            end.status = quit.status;
            return std::nullopt;
        }
        uint8_t character = 0, scanCode = 0;
        if (!viewer.keys.takeKey(character, scanCode)) continue;
        if (const std::optional<long> frame = viewer.frameSought ? viewer.frameSought() : std::nullopt) {
            if (last > 0) return Seek{timeline.clamp(*frame)};
        }
        if (character == 'c' || character == 'C') {
            if (status == 0 && last > 0 && !timeline.at(last).flightEnds) return Seek{last, true};
            word = ": no flight to take over; press a key";
            continue;
        }
        std::optional<long> seek;
        if (character == 't' || character == 'T') seek = last > 0 ? timeline.lastTouchdown().value_or(last) : 0;
        if (character == 0 && scanCode == kHomeScanCode) seek = last > 0 ? timeline.firstOfFlight(last) : 0;
        for (const SeekKey& key : kSeekKeys) {
            if (character == 0 && key.scanCode == scanCode) seek = last > 0 ? timeline.clamp(last + key.frames) : 0;
        }
        if (seek && *seek > 0) return Seek{*seek};
        if (seek) {
            word = ": no frame to go to; press a key";
            continue;
        }
        end.status = status;
        end.recordingFailed = status != 0;
        return std::nullopt;
    }
}

}  // namespace

std::vector<RecordedFrame> recordedFrames(Console& con, const RecordingRun& recording,
                                          const ProgramOnMachine& program, const ReplayViewer* viewer) {
    con.screen = TextScreen{};
    con.keyboard = KeyboardBuffer{};
    con.random = RandomGenerator{};
    FrameCounter counter;
    Answering answering(viewer);
    const RunProgress progress = [&answering, &counter](double done) {
        counter.share = done;
        answering.look([done] { return shareSaid("Reading the recording", done); });
    };
    recording(
        con, [&](const FlightWatchers& recordingSide) { program(recordingSide.with(counter)); },
        viewer != nullptr ? progress : RunProgress{});
    return counter.frames;
}

std::string replayStatus(const ReplayStatus& s) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
    std::string left = "Replay ";
    left.append(std::to_string(s.speed)).append("x");
    if (s.paused) left.append("  paused");
    if (s.frame > 0) {
        left.append("  frame ").append(std::to_string(s.frame)).append("/").append(std::to_string(s.lastFrame));
    }
    if (!s.touchdowns.empty()) {
        left.append("  TD");
        for (const int frame : s.touchdowns) left.append(" ").append(std::to_string(frame));
    }
    // The keys' help, two blanks before it, gives way to a word or to the tape when it would
    // leave no room for a key or two.
    constexpr std::size_t kTapeAtLeast = 8;
    const std::size_t withHelp = kStatusWidth - kViewerKeys.size() - 2;
    std::string middle;
    if (!s.word.empty()) {
        middle.append("   ").append(s.word);
    } else if (!s.typed.empty()) {
        middle = "   keys: ";
        const std::size_t used = left.size() + middle.size();
        const std::size_t room = used + kTapeAtLeast <= withHelp ? withHelp - used
                                 : used < kStatusWidth     ? kStatusWidth - used
                                                           : 0;
        std::string tape = s.typed;
        keepNewest(tape, room);
        middle += tape;
    }
    left += middle;
    if (left.size() > withHelp) {
        left.resize(kStatusWidth, ' ');
        return left;
    }
    left.append(withHelp + 2 - left.size(), ' ');
    return left.append(kViewerKeys);
}

ReplayEnd runReplay(Console& con, const RecordingRun& recording, const ReplayViewer& viewer,
                    const FlightWatchers& pilotSide, const ProgramOnMachine& program, ReplayStart start) {
    std::vector<RecordedFrame> frames;
    try {
        frames = recordedFrames(con, recording, program, &viewer);
    } catch (const QuitProgram& quit) {
        return ReplayEnd{quit.status, false};
    }
    const Timeline timeline(std::move(frames));
    ViewerChoices choices;
    Seek target{std::min(start.frame, timeline.size()), start.takeOver};
    if (target.frame > 0) choices.paused = !start.takeOver;
    for (;;) {
        const RunEnd run = runOnce(con, recording, viewer, timeline, choices, pilotSide, program, target);
        if (run.seek) {
            target = *run.seek;
            continue;
        }
        if (run.viewerQuit) return ReplayEnd{run.viewerQuit->status, false};
        if (viewer.endsWithTheRecording) return ReplayEnd{run.recordingStatus, run.recordingStatus != 0};
        ReplayEnd end;
        const std::optional<Seek> seek = afterTheEnd(viewer, timeline, run.recordingStatus, end);
        if (!seek) return end;
        target = *seek;
        choices.paused = !seek->takeOver;
        choices.typed.clear();
    }
}

}  // namespace trijet
