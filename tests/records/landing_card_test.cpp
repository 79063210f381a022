/*
 * Checks the SVG card drawn for a landing by searching its text, without rendering it. A debrief
 * supplies the grade, the score and the findings, and an optional trail supplies the sink and the
 * charts, so the tests pair one debrief with a trail or with null. The findings hold characters
 * that XML reserves or that take several bytes, because escaping and cutting must both leave a
 * well-formed card.
 */
#include "records/landing_card.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

// The two weights of 10 take 100 down to the score of 80. The first finding holds all five
// characters that XML reserves.
Debrief firmLanding() {
    // flight, landing, runway, touchdown, score, grade, findings
    return {1, 1, "RTD 24", 586, 80, 'B',
            {{586, Fault::Firm, "touchdown sinking faster than 260: 312 <&> \"it's\"", "ALT 0", "step 27", 10},
             {590, Fault::PairInFlare, "a pair other than the flare's typed in the flare", "ALT 3", "steps 24 and 27", 10}}};
}

LandingTrail approach() {
    LandingTrail t;
    t.flight = 1;
    t.touchdownFrame = 586;
    t.figures.verticalSpeed = -312.0f;
    t.figures.ias = 150;
    t.figures.iasOverVat = 6;
    t.figures.pastPoint = 640.0f;
    t.figures.centreOffset = -20.0f;
    t.runwayStart = 0.2f;
    t.runwayEnd = -1.8f;
    for (int i = 0; i <= 60; ++i) {
        // 61 points from 6 nm down to the touchdown, some of them beyond what the card shows. The
        // height falls by 318 ft a mile, about a three-degree slope, and max keeps rounding from
        // putting the last point below zero.
        const float toGo = 6.0f - 0.1f * static_cast<float>(i);
        t.points.push_back({toGo, 40.0f, std::max(0.0f, toGo * 318.0f)});
    }
    return t;
}

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    // Searching on from at + 1 lets overlapping matches count as well.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(LandingCard, IsTheLinkPreviewsSizeWithTheGradeTheSinkAndTheFindings) {
    const LandingTrail t = approach();
    const std::string svg = landingCardSvg(firmLanding(), &t);
    EXPECT_NE(svg.find("width=\"1200\" height=\"630\" viewBox=\"0 0 1200 630\""), std::string::npos);
    EXPECT_NE(svg.find("font-weight=\"bold\" text-anchor=\"middle\">B</text>"), std::string::npos) << svg;
    // The finding's text holds 312 too; the tags around the number here make sure that it is the
    // sink figure, drawn without its minus sign.
    EXPECT_NE(svg.find(">312</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">ft/min</text>"), std::string::npos);
    EXPECT_NE(svg.find("80 of 100"), std::string::npos);
    EXPECT_NE(svg.find("RTD 24, landing 1"), std::string::npos);
    // The outside characters of a finding escaped, and no raw ones anywhere in the text nodes.
    EXPECT_NE(svg.find("312 &lt;&amp;&gt; &quot;it&apos;s&quot;"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("<&>"), std::string::npos);
    EXPECT_NE(svg.find("a pair other than the flare&apos;s"), std::string::npos);
    // Two charts, each with its line; the points beyond 5 nm left out.
    EXPECT_EQ(count(svg, "<polyline"), 2u);
    // Counted from the trail with the card's own limit instead of a fixed number: the eleventh
    // point lies at 5.0 nm, where float rounding decides on which side it falls.
    std::size_t within = 0;
    for (const TrailPoint& p : t.points) within += p.toGo <= kCardNm ? 1 : 0;
    const auto from = svg.find("points=\"") + 8;
    const std::string points = svg.substr(from, svg.find('"', from) - from);
    // Spaces stand only between the points, so there is one point more than there are spaces.
    EXPECT_EQ(count(points, " ") + 1, within) << points;
    EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
}

// Control bytes and broken UTF-8 would make the XML ill-formed: they are shown as visible escapes.
TEST(LandingCard, OutsideTextCannotBreakTheXml) {
    // The space after \x01 is needed: without it the compiler would read the digits 24 as part of
    // the escape. The byte ff cannot occur in UTF-8.
    EXPECT_EQ(xmlText("RTD\x01 24\xff"), "RTD\\x01 24\\xff");
    EXPECT_EQ(xmlText("</text><script>"), "&lt;/text&gt;&lt;script&gt;");
}

TEST(LandingCard, ManyFindingsAreCountedAndAVerdictWithoutATrailStillDrawsTheGrade) {
    Debrief d = firmLanding();
    // The score stays at 80, so the F must come from the debrief's grade and not be worked out
    // again from the score.
    d.grade = 'F';
    for (int i = 0; i < 4; ++i) d.findings.push_back({600 + i, Fault::Bounce, "bounced", "ALT 1", "step 27", 15});
    const std::string svg = landingCardSvg(d, nullptr);
    EXPECT_NE(svg.find(">F</text>"), std::string::npos);
    // Six findings in all: two are written out and four only counted.
    EXPECT_NE(svg.find("and 4 more"), std::string::npos) << svg;
    EXPECT_EQ(count(svg, "<polyline"), 0u);
    EXPECT_NE(svg.find("no track of this landing"), std::string::npos);
}

TEST(LandingCard, ALongFindingIsCutAtACharacterNeverInsideOne) {
    Debrief d = firmLanding();
    d.findings.resize(1);
    // Refills the list with copies of the short finding, so that only the first is too long.
    d.findings.resize(3, d.findings[0]);
    d.findings[0].what = std::string(70, 'x') + "←←←←←←←←←←";
    const std::string svg = landingCardSvg(d, nullptr);
    // The cut keeps 72 characters, 70 + 2, and then adds the ellipsis. Each arrow takes three
    // bytes in UTF-8, so a cut counted in bytes could split one.
    EXPECT_NE(svg.find(std::string(70, 'x') + "←←…</text>"), std::string::npos) << svg;
}

}  // namespace
}  // namespace trijet
