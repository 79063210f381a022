#include "records/replay_timeline.h"

#include <algorithm>
#include <utility>

#include "core/flight_state.h"
#include "records/debrief.h"

namespace trijet {
namespace {

// Counts the frames of a run as they come, and notes which first shows an arrival on the ground.
// A frame's screen, in its pacing wait, is what the frame before it drew: the arrival a frame
// computes is on the next one's screen, or on its own when the flight ends there.
class FrameCounter final : public FlightWatcher {
public:
    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override {
        ++flight_;
        arrived_ = false;
    }
    void framePacing(int16_t frame) override {
        frames.push_back({flight_, frame, arrived_, false, share});
        arrived_ = false;
        touchdowns_ = touchdowns();
    }
    void frameEnded() override { arrived_ = touchdowns() != touchdowns_; }
    void flightEnded(std::optional<Outcome>) override {
        noteTouchdownHere();
        if (!frames.empty()) frames.back().flightEnds = true;
    }
    void flightQuit() override { noteTouchdownHere(); }

    std::vector<RecordedFrame> frames;
    double share = 0;  // as the progress last told it

private:
    void noteTouchdownHere() {
        if (!frames.empty() && touchdowns() != touchdowns_) frames.back().touchdown = true;
    }
    int16_t touchdowns() const { return state_ ? state_->touchdownCount : int16_t{0}; }
    const FlightState* state_ = nullptr;
    int flight_ = 0;
    int16_t touchdowns_ = 0;
    bool arrived_ = false;  // in the frame that ended last, to be shown by the next
};

}  // namespace

RecordedRun recordedRun(Console& con, const RecordingRun& recording, const ProgramOnMachine& program,
                        const RunProgress& progress) {
    con.screen = TextScreen{};
    con.keyboard = KeyboardBuffer{};
    con.random = RandomGenerator{};
    FrameCounter counter;
    DebriefWatcher debrief;
    const RunProgress counted = [&counter, &progress](double done) {
        counter.share = done;
        progress(done);
    };
    recording(
        con, [&](const FlightWatchers& recordingSide) { program(recordingSide.after({&counter, &debrief})); },
        progress ? counted : RunProgress{});
    // A finding is shown by the frame after its own (or its own, the flight's last).
    const Timeline timeline(std::move(counter.frames));
    RecordedRun run{timeline.frames(), {}};
    for (const Debrief& d : debrief.debriefs()) {
        for (const Finding& f : d.findings) {
            const FrameIndex index = timeline.showing(d.flight, f.frame);
            if (index == 0) continue;
            run.findings.push_back({index, static_cast<int16_t>(f.frame), f.what});
        }
    }
    std::stable_sort(run.findings.begin(), run.findings.end(),
                     [](const RecordedFinding& a, const RecordedFinding& b) { return a.index < b.index; });
    return run;
}

Timeline::Timeline(std::vector<RecordedFrame> frames, std::vector<RecordedFinding> findings)
    : frames_(std::move(frames)), findings_(std::move(findings)) {
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const auto flight = static_cast<std::size_t>(frames_[i].flight);
        const auto index = static_cast<FrameIndex>(i) + 1;
        if (flights_.size() <= flight) flights_.resize(flight + 1, Flight{index, 0, {}});
        flights_[flight].last = index;
        if (frames_[i].touchdown) flights_[flight].touchdowns.push_back(index);
    }
}

FrameIndex Timeline::clamp(FrameIndex index) const { return std::clamp(index, FrameIndex{1}, size()); }

FrameIndex Timeline::firstNumbered(int16_t frame, int flight) const {
    FrameIndex first = 1, last = size();
    if (flight > 0 && static_cast<std::size_t>(flight) < flights_.size() && flights_[static_cast<std::size_t>(flight)].last != 0) {
        first = flights_[static_cast<std::size_t>(flight)].first;
        last = flights_[static_cast<std::size_t>(flight)].last;
    }
    for (FrameIndex i = first; i <= last; ++i) {
        if (at(i).frame == frame) return i;
    }
    return last;
}

FrameIndex Timeline::showing(int flight, int frame) const {
    if (flight < 1 || static_cast<std::size_t>(flight) >= flights_.size()) return 0;
    const Flight& f = flights_[static_cast<std::size_t>(flight)];
    if (f.last == 0) return 0;
    const auto begin = frames_.begin() + (f.first - 1);
    const auto end = frames_.begin() + f.last;
    auto after = std::upper_bound(begin, end, frame, [](int n, const RecordedFrame& r) { return n < r.frame; });
    if (after == end) --after;
    return static_cast<FrameIndex>(after - frames_.begin()) + 1;
}

std::vector<int> Timeline::touchdownFrames(FrameIndex index) const {
    std::vector<int> numbers;
    for (const FrameIndex t : flightOf(index).touchdowns) numbers.push_back(at(t).frame);
    return numbers;
}

std::optional<FrameIndex> Timeline::lastTouchdown() const {
    for (FrameIndex i = size(); i >= 1; --i) {
        if (at(i).touchdown) return i;
    }
    return std::nullopt;
}

}  // namespace trijet
