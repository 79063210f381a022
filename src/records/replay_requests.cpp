#include "records/replay_requests.h"

#include <algorithm>
#include <iterator>

#include "records/replay_keys.h"

namespace trijet {
namespace {

using Kind = ViewerRequest::Kind;

ViewerRequest changeSpeed(ViewerChoices& choices, int step) {
    const int last = static_cast<int>(std::size(kReplaySpeeds)) - 1;
    choices.speedIndex = std::clamp(choices.speedIndex + step, 0, last);
    return {Kind::SpeedChanged};
}

}  // namespace

int replaySpeed(const ViewerChoices& choices) { return kReplaySpeeds[choices.speedIndex]; }

ViewerRequest seekRequest(FrameIndex index, const Timeline& timeline, ViewerChoices& choices) {
    if (timeline.size() == 0) {
        choices.word = "no frame to go to";
        return {};
    }
    return {Kind::Seek, timeline.clamp(index)};
}

ViewerRequest requestFor(PcKey key, FrameIndex shown, const Timeline& timeline, ViewerChoices& choices) {
    choices.word.clear();
    const ReplayKey* row = replayKeyFor(key);
    if (row == nullptr) return {Kind::Unknown};
    switch (row->action) {
        case ReplayAction::Pause:
            choices.paused = !choices.paused;
            choices.stepping = false;
            return {};
        case ReplayAction::Faster: return changeSpeed(choices, +1);
        case ReplayAction::Slower: return changeSpeed(choices, -1);
        case ReplayAction::Step:
            if (choices.paused) {
                choices.paused = false;
                choices.stepping = true;
            }
            return {};
        case ReplayAction::Seek: return seekRequest(shown + row->frames, timeline, choices);
        case ReplayAction::FlightStart:
            return seekRequest(shown > 0 ? timeline.firstOfFlight(shown) : 1, timeline, choices);
        case ReplayAction::Touchdown: {
            if (const std::optional<FrameIndex> touchdown = timeline.lastTouchdown()) {
                return seekRequest(*touchdown, timeline, choices);
            }
            const ViewerRequest toTheEnd = seekRequest(timeline.size(), timeline, choices);
            if (toTheEnd.kind == Kind::Seek) choices.word = "no touchdown";
            return toTheEnd;
        }
        case ReplayAction::TakeControls: return {Kind::TakeControls};
        case ReplayAction::Quit: return {Kind::Quit};
    }
    return {Kind::Unknown};
}

}  // namespace trijet
