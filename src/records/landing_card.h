#pragma once
// The landing card: one picture of a landing to show someone, 1200 by 630 (the size of a link's
// preview), as SVG text. The grade, the touchdown's figures, the last 5 nm (the altitude against
// the 3-degree path, the ground track onto the runway) and the findings. The page draws the same
// text into a PNG.
#include <string>

#include "records/debrief.h"
#include "records/landing_trail.h"

namespace trijet {

inline constexpr int kCardWidth = 1200;
inline constexpr int kCardHeight = 630;
// The approach drawn: this many nm to the touchdown point.
inline constexpr float kCardNm = 5.0f;

// The card of debrief `d`; `trail` is that landing's (none: the card has no figures or charts).
std::string landingCardSvg(const Debrief& d, const LandingTrail* trail);

// The last landing the debrief closed; none when there was none.
const Debrief* lastLanding(const DebriefWatcher& debrief);

// The card of the last landing the two watchers followed, "" when there was none.
std::string lastLandingCard(const DebriefWatcher& debrief, const LandingTrailWatcher& trail);

// Text for an SVG text node or attribute: shown as visibleText shows it, then & < > " ' escaped.
std::string xmlText(std::string_view text);

}  // namespace trijet
