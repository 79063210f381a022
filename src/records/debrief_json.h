#pragma once
// A debrief as the page shows it beside the screen, as JSON: its grade, the landing's figures as
// the summary at exit gives them, and each finding with the frame a replay shows it at, so that
// the page's buttons can seek there.
#include <string>
#include <string_view>
#include <vector>

#include "records/debrief.h"
#include "records/replay_timeline.h"

namespace trijet {

// {"grade":"B","score":85,"flight":1,"landing":1,"runway":"RTD 24","touchdownFrame":612,
//  "figures":"  touchdown 312 ft/min, ...\n","findings":[{"frame":598,"index":1203,"what":"...",
//  "weight":10,"panel":"ALT 48, ...","handbook":"step 27: ..."}]}. `indexes` holds where a replay
// shows each finding, in their order; a finding beyond them has index 0 (a flight of one's own).
std::string debriefJson(const Debrief& d, std::string_view figures, const std::vector<FrameIndex>& indexes = {});

// Where a replay shows a debrief (the frame that first shows its touchdown, or its verdict) and
// each of its findings, as Timeline::showing finds them; 0 where the timeline has no such flight.
struct DebriefShown {
    FrameIndex at = 0;
    std::vector<FrameIndex> findings;
};
DebriefShown debriefShown(const Timeline& timeline, const Debrief& d);

}  // namespace trijet
