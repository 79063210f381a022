/*
 * Writes a debrief as JSON by appending to one string, and separately looks up the replay indexes
 * that can be passed back in as `indexes`.
 */
#include "records/debrief_json.h"

#include <algorithm>

#include "console/json_text.h"

namespace trijet {

std::string debriefJson(const Debrief& d, std::string_view figures, const std::vector<FrameIndex>& indexes) {
    std::string json = "{\"grade\":";
    // The grade is a single char with no terminator, so the view is given its length of 1.
    appendJsonString(json, std::string_view(&d.grade, 1));
    // Weights can exceed 100 together: a verdict (100) with a firm touchdown (10) would leave -10,
    // written as 0.
    json += ",\"score\":" + std::to_string(std::max(d.score, 0)) + ",\"flight\":" + std::to_string(d.flight) +
            ",\"landing\":" + std::to_string(d.landing) + ",\"runway\":";
    appendJsonString(json, d.runway);
    json += ",\"touchdownFrame\":" + std::to_string(d.touchdownFrame) + ",\"figures\":";
    appendJsonString(json, figures);
    json += ",\"findings\":[";
    for (std::size_t i = 0; i < d.findings.size(); ++i) {
        const Finding& f = d.findings[i];
        if (i > 0) json += ',';
        json += "{\"frame\":" + std::to_string(f.frame) +
                ",\"index\":" + std::to_string(i < indexes.size() ? indexes[i] : 0) + ",\"what\":";
        appendJsonString(json, f.what);
        json += ",\"weight\":" + std::to_string(f.weight) + ",\"panel\":";
        appendJsonString(json, f.panel);
        json += ",\"handbook\":";
        appendJsonString(json, f.handbook);
        json += '}';
    }
    return json + "]}";
}

DebriefShown debriefShown(const Timeline& timeline, const Debrief& d) {
    DebriefShown shown;
    // With no arrival there is no touchdown frame, so the last finding's, the latest, is used, or
    // 0 without findings.
    const int closing = d.landing > 0 ? d.touchdownFrame : d.findings.empty() ? 0 : d.findings.back().frame;
    shown.at = timeline.showing(d.flight, closing);
    // One entry per finding, in order, since debriefJson pairs them by position.
    for (const Finding& f : d.findings) shown.findings.push_back(timeline.showing(d.flight, f.frame));
    return shown;
}

}  // namespace trijet
