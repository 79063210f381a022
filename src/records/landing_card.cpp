/*
 * Draws the debrief of a landing as an SVG picture, built as one string. lastLandingCard finds the
 * newest debrief that has a landing, pairs it with the recorded track if both are of the same
 * landing, and passes them to landingCardSvg. That lays out the grade, the figure tiles, the two
 * charts and the findings; what is added later is painted over what came before. The small helpers
 * each return one element and do not escape their text, so strings from elsewhere go through
 * xmlText first.
 */
#include "records/landing_card.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "console/text_limits.h"
#include "records/flight_record.h"

namespace trijet {
namespace {

using S = FlightState;

constexpr std::string_view kBackground = "#0f1b2d";
constexpr std::string_view kPanel = "#1b2b44";
constexpr std::string_view kInk = "#f4f6fa";
constexpr std::string_view kMuted = "#a9b8cf";
constexpr std::string_view kTrack = "#5ab4ff";
constexpr std::string_view kPath = "#ffd166";
constexpr std::string_view kRunway = "#d9dee7";
// A to F.
constexpr std::array<std::string_view, 6> kGradeColours{"#3fb950", "#8cc63f", "#e3b341", "#f0883e", "#e8590c", "#f85149"};

// The two charts share their distance axis: 5 nm out on the left, the runway's end on the right.
constexpr float kChartLeft = 470, kChartRight = 1160;
// SVG's y grows downwards, so a top is the smaller number.
constexpr float kProfileTop = 178, kProfileBottom = 322;
constexpr float kTrackTop = 344, kTrackBottom = 428;
constexpr float kGlidePathDeg = 3.0f;
// What a line of findings holds at 28 px across the card.
constexpr std::size_t kFindingChars = 72;

// A coordinate to a tenth, without a trailing ".0".
std::string n(double v) {
    // Works in whole tenths and writes the sign apart: -0.5 becomes -5 tenths, whose whole part is
    // 0 and would lose the minus. 12.04 gives "12", and -0.04 gives "0" without a sign.
    const long tenths = std::lround(v * 10.0);
    std::string t = tenths < 0 ? "-" : "";
    t += std::to_string(std::labs(tenths) / 10);
    if (tenths % 10 != 0) t.append(".").append(std::to_string(std::labs(tenths) % 10));
    return t;
}

// `body` and `extra` go into the markup as they are; a body that may hold '<' or '&' must have
// been through xmlText.
std::string text(double x, double y, int size, std::string_view fill, std::string_view body,
                 std::string_view extra = {}) {
    std::string t = "<text x=\"" + n(x) + "\" y=\"" + n(y) + "\" font-size=\"" + std::to_string(size) + "\" fill=\"";
    t.append(fill).append("\"");
    if (!extra.empty()) t.append(" ").append(extra);
    t.append(">").append(body).append("</text>\n");
    return t;
}

std::string rect(double x, double y, double w, double h, std::string_view fill, int radius = 0) {
    std::string t = "<rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" width=\"" + n(w) + "\" height=\"" + n(h) + "\"";
    if (radius > 0) t += " rx=\"" + std::to_string(radius) + "\"";
    return t.append(" fill=\"").append(fill).append("\"/>\n");
}

std::string line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
                 std::string_view extra = {}) {
    std::string t = "<line x1=\"" + n(x1) + "\" y1=\"" + n(y1) + "\" x2=\"" + n(x2) + "\" y2=\"" + n(y2) +
                    "\" stroke=\"";
    t.append(stroke).append("\" stroke-width=\"").append(n(width)).append("\"");
    if (!extra.empty()) t.append(" ").append(extra);
    return t.append("/>\n");
}

// At most `chars` characters of `s` (never inside one), with an ellipsis when cut.
std::string cut(std::string_view s, std::size_t chars) {
    // `at` counts bytes and `count` characters, so that the cut falls between characters.
    std::size_t at = 0, count = 0;
    while (at < s.size() && count < chars) {
        char32_t c;
        const std::size_t len = decodeUtf8(s.substr(at), c);
        // A length of 0 still moves on by one byte; otherwise the loop could stand still on bytes
        // that do not decode.
        at += len == 0 ? 1 : len;
        ++count;
    }
    // Text that fits exactly is returned whole. When it is cut, the ellipsis comes on top of the
    // `chars` characters kept.
    if (at >= s.size()) return std::string(s);
    return std::string(s.substr(0, at)) + "…";
}

// The distance axis of both charts, so that a point lies at the same x in each. Distance to go
// shrinks from left to right and is negative past the touchdown point.
struct Chart {
    float far = kCardNm;  // nm to go at the left edge
    float near = -0.5f;   // at the right edge

    double x(float toGo) const {
        // std::clamp needs near <= far. With far 5 and near -0.5, a distance of 0 lands at 470 + 5
        // / 5.5 * 690, about 1097.
        const float clamped = std::clamp(toGo, near, far);
        return kChartLeft + (far - clamped) / (far - near) * (kChartRight - kChartLeft);
    }
    // Points off the axis are to be left out by this test; x() would pile them up at the edge.
    bool shows(const TrailPoint& p) const { return p.toGo <= far && p.toGo >= near; }
};

// The smallest of a few round figures that holds `v`.
float roundUp(float v, std::initializer_list<float> steps) {
    // The steps must rise. A value above the last one gets the last, and the charts then clamp
    // what goes over the scale.
    for (float s : steps) {
        if (v <= s) return s;
    }
    return *(steps.end() - 1);
}

std::string polyline(const std::vector<std::string>& points, std::string_view stroke) {
    // One point makes no line, so nothing is drawn for it.
    if (points.size() < 2) return "";
    std::string t = "<polyline fill=\"none\" stroke=\"";
    t.append(stroke).append("\" stroke-width=\"4\" stroke-linejoin=\"round\" points=\"");
    for (std::size_t i = 0; i < points.size(); ++i) t.append(i ? " " : "").append(points[i]);
    return t.append("\"/>\n");
}

std::string profileChart(const LandingTrail& t, const Chart& c) {
    // The height of the glide path for each nautical mile to go, some 318 ft at 3 degrees.
    const float path = std::tan(kGlidePathDeg * S::degToRad) * S::feetPerNm;
    float highest = 0;
    for (const TrailPoint& p : t.points) {
        if (c.shows(p)) highest = std::max(highest, p.altitude);
    }
    // The scale must hold both the track and the dashed path at the left edge, with a tenth to
    // spare. At 5 nm the path needs about 1592 * 1.1 = 1751 ft, hence 1800; a track that peaks at
    // 2000 ft needs 2200 and takes 2500.
    const float top = roundUp(std::max(highest, c.far * path) * 1.1f, {1800, 2500, 3000, 4000, 6000, 10000});
    // Subtracted from the bottom because y grows downwards: 0 ft lies at 322, the top of the scale
    // at 178.
    const auto y = [&](float alt) { return kProfileBottom - std::clamp(alt, 0.0f, top) / top * (kProfileBottom - kProfileTop); };
    std::string svg = rect(kChartLeft, kProfileTop, kChartRight - kChartLeft, kProfileBottom - kProfileTop, kPanel);
    for (float alt = 500; alt < top; alt += 500) {
        svg += line(kChartLeft, y(alt), kChartRight, y(alt), "#2c4060", 1);
    }
    svg += text(kChartLeft - 10, y(0) + 7, 20, kMuted, "0", "text-anchor=\"end\"");
    // The smallest scale is 1800 ft, so the 1000 ft mark is within the panel whatever the track.
    svg += text(kChartLeft - 10, y(1000) + 7, 20, kMuted, "1000", "text-anchor=\"end\"");
    svg += text(kChartRight - 12, kProfileTop + 28, 22, kMuted, "altitude (ft), the 3° path dashed",
                "text-anchor=\"end\"");
    svg += line(c.x(t.runwayStart), y(0), c.x(t.runwayEnd), y(0), kRunway, 8);
    std::vector<std::string> points;
    for (const TrailPoint& p : t.points) {
        if (c.shows(p)) points.push_back(n(c.x(p.toGo)) + "," + n(y(p.altitude)));
    }
    svg += polyline(points, kTrack);
    // Over the altitude, so that an approach flown on it still shows the path.
    return svg + line(c.x(c.far), y(c.far * path), c.x(0), y(0), kPath, 2.5, "stroke-dasharray=\"12 8\"");
}

std::string trackChart(const LandingTrail& t, const Chart& c) {
    float widest = 0;
    for (const TrailPoint& p : t.points) {
        if (c.shows(p)) widest = std::max(widest, std::fabs(p.offset));
    }
    // One scale for both sides keeps the centre line in the middle: 400 ft off needs 440 and takes
    // 600.
    const float half = roundUp(widest * 1.1f, {300, 600, 1500, 3000, 6000, 12000, 30000});
    const float mid = (kTrackTop + kTrackBottom) / 2;
    // A positive offset is drawn below the centre line, which is the right-hand side for an
    // aircraft that crosses the chart from left to right.
    const auto y = [&](float ft) { return mid + std::clamp(ft, -half, half) / half * (kTrackBottom - kTrackTop) / 2; };
    std::string svg = rect(kChartLeft, kTrackTop, kChartRight - kChartLeft, kTrackBottom - kTrackTop, kPanel);
    svg += line(c.x(c.far), mid, c.x(t.runwayStart), mid, "#4a5f80", 2, "stroke-dasharray=\"10 8\"");
    // A runway is 150 ft wide: drawn no thinner than a line a finger can see.
    const double width = std::max(8.0, 150.0 / half * (kTrackBottom - kTrackTop) / 2);
    // `mid` is the strip's centre, so half the width is taken off. At a scale of 300 ft the strip
    // is 150 / 300 * 42 = 21 px wide; at 1500 ft it would be 4.2 px and gets the 8 px minimum.
    svg += rect(c.x(t.runwayStart), mid - width / 2, c.x(t.runwayEnd) - c.x(t.runwayStart), width, kRunway, 2);
    svg += text(kChartLeft - 10, mid + 7, 20, kMuted, "±" + n(half) + " ft", "text-anchor=\"end\"");
    svg += text(kChartLeft + 12, kTrackTop + 26, 22, kMuted, "ground track (ft off the centre line)");
    std::vector<std::string> points;
    for (const TrailPoint& p : t.points) {
        if (c.shows(p)) points.push_back(n(c.x(p.toGo)) + "," + n(y(p.offset)));
    }
    svg += polyline(points, kTrack);
    // One mark for each whole mile from the touchdown point out, the unit on the farthest only.
    for (int nm = 0; nm <= static_cast<int>(c.far); ++nm) {
        const std::string label = nm == static_cast<int>(c.far) ? std::to_string(nm) + " nm" : std::to_string(nm);
        svg += text(c.x(static_cast<float>(nm)), kTrackBottom + 26, 20, kMuted, label, "text-anchor=\"middle\"");
    }
    return svg;
}

// A bold sans-serif digit is about this wide, in em: the unit follows the figure by it.
constexpr double kDigitEm = 0.56;

std::string tile(int i, const std::string& value, std::string_view unit, const std::string& label) {
    // Tiles are 187 px wide with gaps of 10. The fourth starts at 971 and ends at 1158, just
    // inside the charts' right edge.
    const double x = 380 + i * 197;
    std::string svg = rect(x, 40, 187, 110, kPanel, 14);
    svg += text(x + 14, 92, 44, kInk, xmlText(value), "font-weight=\"bold\"");
    // SVG text has no width known here, so it is estimated from the number of characters: "167"
    // takes 3 * 0.56 * 44, about 74 px. size() counts bytes, which is right as long as the value
    // is plain digits.
    svg += text(x + 14 + static_cast<double>(value.size()) * kDigitEm * 44 + 6, 92, 24, kInk, xmlText(unit));
    return svg + text(x + 14, 132, 21, kMuted, xmlText(label));
}

std::string figureTiles(const TouchdownFigures& f) {
    std::string svg = tile(0, fixedFigure(std::fabs(f.verticalSpeed), 0), "ft/min", "touchdown sink");
    svg += tile(1, std::to_string(f.ias), "kt", "IAS, V AT " + speedMargin(f.iasOverVat));
    // An arrival before the runway's start is told by how far short of the runway it was, instead
    // of its distance from the touchdown point.
    if (f.pastStart < 0) {
        svg += tile(2, fixedFigure(-f.pastStart, 0), "ft", "short of runway");
    } else {
        svg += tile(2, fixedFigure(std::fabs(f.pastPoint), 0), "ft", f.pastPoint < 0 ? "short of point" : "past the point");
    }
    return svg + tile(3, fixedFigure(std::fabs(f.centreOffset), 0), "ft",
                      f.centreOffset < 0 ? "left of centre" : "right of centre");
}

// The first line of `s` that fits `chars`, cut at a blank, and what is left.
std::pair<std::string, std::string_view> firstLine(std::string_view s, std::size_t chars) {
    const std::string whole = cut(s, chars);
    if (whole == s) return {whole, {}};
    // The search starts at the byte just after the kept characters, found by taking the ellipsis's
    // bytes off. A blank right there counts, so a line may be filled to exactly `chars`.
    const std::size_t blank = s.rfind(' ', whole.size() - std::string_view("…").size());
    // With no blank to break at, the line stays cut inside the word with its ellipsis, and the
    // remainder is dropped.
    if (blank == std::string_view::npos || blank == 0) return {whole, {}};
    // The remainder is a view into `s`, which must live as long as it is used.
    return {std::string(s.substr(0, blank)), s.substr(blank + 1)};
}

std::string findingsText(const Debrief& d) {
    constexpr double top = 516, step = 40;
    constexpr std::size_t lines = 3;
    if (d.findings.empty()) return text(40, top, 30, kGradeColours[0], "No findings: flown as the handbook flies it");
    // More findings than lines give up the last line for a count: five findings show two and "and
    // 3 more".
    const bool counted = d.findings.size() > lines;
    const std::size_t shown = counted ? lines - 1 : d.findings.size();
    std::string svg;
    std::size_t row = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        const Finding& f = d.findings[i];
        const std::string weight = f.weight > 0 ? std::string("-").append(std::to_string(f.weight)) : "";
        svg += text(40, top + step * static_cast<double>(row), 28, kGradeColours[5], weight, "font-weight=\"bold\"");
        // A finding takes a second line when the lines left hold the findings left.
        const bool roomy = !counted && lines - row > shown - i;
        auto [first, rest] = firstLine(f.what, kFindingChars);
        // With two findings the first has 3 lines left for 2 and may wrap. If it does, the second
        // has 1 line for 1 and must fit; if it does not, the second has 2 for 1 and may wrap
        // itself.
        if (!roomy) {
            // Cut afresh from the full text, so that the reader sees an ellipsis where firstLine
            // would have ended at a blank without one.
            first = cut(f.what, kFindingChars);
            rest = {};
        }
        svg += text(110, top + step * static_cast<double>(row++), 28, kInk, xmlText(first));
        if (!rest.empty()) svg += text(110, top + step * static_cast<double>(row++), 28, kInk, xmlText(cut(rest, kFindingChars)));
    }
    if (counted) {
        // No finding wraps when they are counted, so `row` is 2 here and this takes the third
        // line.
        svg += text(110, top + step * static_cast<double>(row), 28, kMuted,
                    "and " + std::to_string(d.findings.size() - shown) + " more (trijet --debrief)");
    }
    return svg;
}

}  // namespace

std::string xmlText(std::string_view raw) {
    const std::string shown = visibleText(raw, kWholeText);
    std::string t;
    t.reserve(shown.size());
    // Byte by byte will do: the five characters are ASCII and do not occur inside a longer UTF-8
    // sequence.
    for (char c : shown) {
        switch (c) {
            case '&': t += "&amp;"; break;
            case '<': t += "&lt;"; break;
            case '>': t += "&gt;"; break;
            case '"': t += "&quot;"; break;
            case '\'': t += "&apos;"; break;
            default: t += c;
        }
    }
    return t;
}

std::string landingCardSvg(const Debrief& d, const LandingTrail* trail) {
    // 'A' gives 0 and 'F' gives 5; the clamp keeps any other character within the six colours.
    const int band = std::clamp(d.grade - 'A', 0, 5);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kCardWidth) + "\" height=\"" + std::to_string(kCardHeight) + "\" viewBox=\"0 0 " +
                      std::to_string(kCardWidth) + " " + std::to_string(kCardHeight) +
                      "\" font-family=\"sans-serif\">\n";
    // Painted first, because SVG paints in document order and the background would cover whatever
    // came before it.
    svg += rect(0, 0, kCardWidth, kCardHeight, kBackground);
    svg += text(40, 28, 22, kMuted, "trijet: how I landed");
    svg += rect(40, 40, 300, 270, kGradeColours[static_cast<std::size_t>(band)], 28);
    svg += text(190, 262, 240, kBackground, xmlText(std::string(1, d.grade)),
                "font-weight=\"bold\" text-anchor=\"middle\"");
    // A score below zero is shown as 0.
    svg += text(190, 364, 44, kInk, std::to_string(std::max(d.score, 0)) + " of 100",
                "font-weight=\"bold\" text-anchor=\"middle\"");
    svg += text(190, 410, 30, kInk, xmlText(d.runway + ", landing " + std::to_string(d.landing)), "text-anchor=\"middle\"");
    // Without a track the grade, the score and the findings are still drawn; one line of text
    // stands in for the tiles and charts.
    if (trail != nullptr) {
        const TouchdownFigures& f = trail->figures;
        const std::string stop = f.stopped ? "stopped, " + fixedFigure(f.runwayLeft, 0) + " ft left" : "not stopped";
        svg += text(190, 450, 28, kMuted, xmlText(stop), "text-anchor=\"middle\"");
        svg += figureTiles(f);
        // The right edge is the runway's end, but at least half a mile past the touchdown point:
        // an end at -1.2 is kept, one at -0.3 becomes -0.5.
        const Chart chart{kCardNm, std::min(trail->runwayEnd, -0.5f)};
        svg += profileChart(*trail, chart);
        svg += trackChart(*trail, chart);
    } else {
        svg += text(380, 240, 28, kMuted, "no track of this landing was kept");
    }
    svg += line(40, 476, kCardWidth - 40, 476, "#2c4060", 2);
    svg += findingsText(d);
    return svg + "</svg>\n";
}

const Debrief* lastLanding(const DebriefWatcher& debrief) {
    const auto& all = debrief.debriefs();
    // Searches from the back, so the newest landing wins; debriefs whose landing number is 0 are
    // passed over. The pointer returned leads into the watcher's list, so use it before that list
    // changes.
    const auto landed = std::find_if(all.rbegin(), all.rend(), [](const Debrief& d) { return d.landing > 0; });
    return landed == all.rend() ? nullptr : &*landed;
}

std::string lastLandingCard(const DebriefWatcher& debrief, const LandingTrailWatcher& trail) {
    const Debrief* landed = lastLanding(debrief);
    if (landed == nullptr) return "";
    const auto& t = trail.last();
    // The last track may belong to another landing than the last debrief. Flight and touchdown
    // frame must both agree, or the card is drawn without a track.
    const bool same = t && t->flight == landed->flight && t->touchdownFrame == landed->touchdownFrame;
    return landingCardSvg(*landed, same ? &*t : nullptr);
}

}  // namespace trijet
