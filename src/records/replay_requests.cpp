/*
 * Turns a viewer's key into a request for whoever runs the replay, updating the viewer's choices
 * on the way. A key is looked up in the key table, and its action either changes the choices in
 * place or yields a request such as a seek. Seeks pass through one function that clamps the frame
 * and refuses an empty timeline. Nothing is run here: the caller acts on the request and shows the
 * word left in the choices.
 */
#include "records/replay_requests.h"

#include <algorithm>
#include <iterator>

#include "records/replay_keys.h"

namespace trijet {
namespace {

using Kind = ViewerRequest::Kind;

ViewerRequest changeSpeed(ViewerChoices& choices, int step) {
    const int last = static_cast<int>(std::size(kReplaySpeeds)) - 1;
    // At either end of the speeds the index stays put, yet SpeedChanged is still returned.
    choices.speedIndex = std::clamp(choices.speedIndex + step, 0, last);
    return {Kind::SpeedChanged};
}

// The next finding after the frame shown (or, at the finding gone to last, the one after it, which
// may be on the same frame), or the previous before it; held there with its words.
ViewerRequest toFinding(int step, FrameIndex shown, const Timeline& timeline, ViewerChoices& choices) {
    const auto& findings = timeline.findings();
    const int count = static_cast<int>(findings.size());
    if (count == 0) {
        choices.word = "no finding: no landing to debrief";
        return {};
    }
    // The remembered finding counts only while its frame is the one shown; after a seek elsewhere
    // the search starts from the frame. With findings at 100, 100 and 250, standing on the first,
    // n goes to the second at 100, which a search for a later frame would skip.
    const bool atCurrent = choices.finding >= 0 && choices.finding < count &&
                           findings[static_cast<std::size_t>(choices.finding)].index == shown;
    int next = -1;
    if (atCurrent) {
        next = choices.finding + step;
    } else if (step > 0) {
        next = static_cast<int>(std::find_if(findings.begin(), findings.end(),
                                             [shown](const RecordedFinding& f) { return f.index > shown; }) -
                                findings.begin());
    } else {
        // Scans from the end so that the nearest earlier finding is met first; like the forward
        // search, this relies on findings being in frame order.
        for (int i = count - 1; i >= 0 && next < 0; --i) {
            if (findings[static_cast<std::size_t>(i)].index < shown) next = i;
        }
    }
    if (next < 0 || next >= count) {
        choices.word = step > 0 ? "no finding after this frame" : "no finding before this frame";
        return {};
    }
    choices.finding = next;
    const RecordedFinding& f = findings[static_cast<std::size_t>(next)];
    const ViewerRequest request = seekRequest(f.index, timeline, choices);
    // Set after seekRequest, which may write a word of its own.
    choices.word = f.what;
    return request;
}

}  // namespace

int replaySpeed(const ViewerChoices& choices) { return kReplaySpeeds[choices.speedIndex]; }

// With no frames the request stays a default one and the word says why; after the recording's end,
// a non-empty word is what keeps the last screen up instead of ending the replay.
ViewerRequest seekRequest(FrameIndex index, const Timeline& timeline, ViewerChoices& choices) {
    if (timeline.size() == 0) {
        choices.word = "no frame to go to";
        return {};
    }
    return {Kind::Seek, timeline.clamp(index)};
}

ViewerRequest requestFor(PcKey key, FrameIndex shown, const Timeline& timeline, ViewerChoices& choices) {
    // Each key wipes the last message first, so a word found afterwards belongs to this key.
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
            // While playing, the key changes nothing. When paused, the run is let go with
            // `stepping` set, which tells a single step from playing on.
            if (choices.paused) {
                choices.paused = false;
                choices.stepping = true;
            }
            return {};
        case ReplayAction::Seek: return seekRequest(shown + row->frames, timeline, choices);
        case ReplayAction::FlightStart:
            // Frames count from 1, so 0 means none has been shown yet and the first frame is
            // sought.
            return seekRequest(shown > 0 ? timeline.firstOfFlight(shown) : 1, timeline, choices);
        case ReplayAction::Touchdown: {
            if (const std::optional<FrameIndex> touchdown = timeline.lastTouchdown()) {
                return seekRequest(*touchdown, timeline, choices);
            }
            const ViewerRequest toTheEnd = seekRequest(timeline.size(), timeline, choices);
            // With an empty timeline seekRequest has already said "no frame to go to", and that
            // word is kept.
            if (toTheEnd.kind == Kind::Seek) choices.word = "no touchdown";
            return toTheEnd;
        }
        case ReplayAction::NextFinding: return toFinding(+1, shown, timeline, choices);
        case ReplayAction::PreviousFinding: return toFinding(-1, shown, timeline, choices);
        case ReplayAction::TakeControls: return {Kind::TakeControls};
        case ReplayAction::Quit: return {Kind::Quit};
    }
    return {Kind::Unknown};
}

}  // namespace trijet
