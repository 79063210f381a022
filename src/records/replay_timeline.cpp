#include "records/replay_timeline.h"

#include <algorithm>
#include <utility>

#include "core/flight_state.h"

namespace trijet {
namespace {

// Counts the frames of a run as they come, and notes in which the aircraft arrived on the ground.
class FrameCounter final : public FlightWatcher {
public:
    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override { ++flight_; }
    void framePacing(int16_t frame) override {
        frames.push_back({flight_, frame, false});
        touchdowns_ = touchdowns();
    }
    void frameEnded() override { noteTouchdown(); }
    void flightEnded(std::optional<Outcome>) override {
        noteTouchdown();
        if (!frames.empty()) frames.back().flightEnds = true;
    }
    void flightQuit() override { noteTouchdown(); }

    std::vector<RecordedFrame> frames;

private:
    void noteTouchdown() {
        if (!frames.empty() && touchdowns() != touchdowns_) frames.back().touchdown = true;
    }
    int16_t touchdowns() const { return state_ ? state_->touchdownCount : int16_t{0}; }
    const FlightState* state_ = nullptr;
    int flight_ = 0;
    int16_t touchdowns_ = 0;
};

}  // namespace

std::vector<RecordedFrame> recordedFrames(Console& con, const RecordingRun& recording,
                                          const ProgramOnMachine& program) {
    con.screen = TextScreen{};
    con.keyboard = KeyboardBuffer{};
    con.random = RandomGenerator{};
    FrameCounter counter;
    recording(con, [&](const FlightWatchers& recordingSide) { program(recordingSide.with(counter)); });
    return counter.frames;
}

Timeline::Timeline(std::vector<RecordedFrame> frames) : frames_(std::move(frames)) {
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const auto flight = static_cast<std::size_t>(frames_[i].flight);
        const auto index = static_cast<FrameIndex>(i) + 1;
        if (flights_.size() <= flight) flights_.resize(flight + 1, Flight{index, 0, {}});
        flights_[flight].last = index;
        if (frames_[i].touchdown) flights_[flight].touchdowns.push_back(index);
    }
}

FrameIndex Timeline::clamp(FrameIndex index) const { return std::clamp(index, FrameIndex{1}, size()); }

std::vector<int> Timeline::touchdownFrames(FrameIndex index) const {
    std::vector<int> numbers;
    for (const FrameIndex t : flightOf(index).touchdowns) numbers.push_back(at(t).frame);
    return numbers;
}

// The frame after the touchdown's, where the flight goes on.
std::optional<FrameIndex> Timeline::lastTouchdown() const {
    for (FrameIndex i = size(); i >= 1; --i) {
        if (at(i).touchdown) return std::min(i + 1, lastOfFlight(i));
    }
    return std::nullopt;
}

}  // namespace trijet
