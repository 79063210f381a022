#pragma once
// What the viewer's keys ask of a replay, as a value: the choices that stay with the viewer
// (speed, pause, a step) are made here; a seek, taking the controls or the end are returned for
// the replay to carry out.
#include <string>

#include "console/pc_keys.h"
#include "records/replay_timeline.h"

namespace trijet {

// What the viewer has chosen, kept from one run of the recording to the next.
struct ViewerChoices {
    int speedIndex = 0;
    bool paused = false;
    bool stepping = false;  // a step under way: paused again at the next frame
    std::string typed;      // the keys the recording typed, for the status row
    std::string word;       // said on the status row instead of them
    int finding = -1;       // the debrief's finding n or p went to last (an index into the timeline's)
};

struct ViewerRequest {
    enum class Kind {
        Nothing,       // nothing for the replay to do (a choice may have changed)
        SpeedChanged,  // the pace starts afresh
        Seek,          // run the recording again to `index`
        TakeControls,
        Quit,
        Unknown,       // a key of no meaning in a replay
    };
    Kind kind = Kind::Nothing;
    FrameIndex index = 0;
};

inline constexpr int kReplaySpeeds[] = {1, 2, 4, 8, 16, 64};
int replaySpeed(const ViewerChoices& choices);

// The answer to `key`, struck while the frame `shown` is on the screen (0 before the first).
ViewerRequest requestFor(PcKey key, FrameIndex shown, const Timeline& timeline, ViewerChoices& choices);

// A frame picked on a page's timeline.
ViewerRequest seekRequest(FrameIndex index, const Timeline& timeline, ViewerChoices& choices);

}  // namespace trijet
