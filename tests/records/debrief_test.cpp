#include "records/debrief.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

// faultRow finds a fault's row by its place: the table must list the faults in their order.
TEST(DebriefLimits, EachFaultHasItsOwnRowInItsPlace) {
    for (std::size_t i = 0; i < kFaultTable.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kFaultTable[i].fault), i) << kFaultTable[i].what;
        EXPECT_FALSE(kFaultTable[i].handbook.empty()) << kFaultTable[i].what;
    }
    EXPECT_EQ(&faultRow(Fault::Verdict), &kFaultTable.back());
}

TEST(Debrief, GradeBandsAndVerdicts) {
    struct Case {
        int score;
        bool verdict;
        char grade;
    };
    for (const Case& c : {Case{100, false, 'A'}, Case{90, false, 'A'}, Case{89, false, 'B'}, Case{80, false, 'B'},
                          Case{70, false, 'C'}, Case{60, false, 'D'}, Case{50, false, 'E'}, Case{49, false, 'F'},
                          Case{-40, false, 'F'}, Case{100, true, 'F'}}) {
        EXPECT_EQ(gradeOf(c.score, c.verdict), c.grade) << c.score << (c.verdict ? " with a verdict" : "");
    }
}

// The panel's figures as the pilot read them: arrows the way to steer, the glide slope blank low down.
TEST(Debrief, PanelTextShowsThePanelsFigures) {
    PanelSample p;
    p.altitude = 48.4f;
    p.vsi = -720.0f;
    p.ias = 152;
    p.vat = 145;
    p.ils = true;
    p.localizer = 0.34f;
    p.glideSlope = 0.1f;
    p.track = 240;
    p.trackOff = -2.2f;
    p.gear = FlightState::gearDown;
    p.flapSetting = 7;
    EXPECT_EQ(panelText(p),
              "ALT 48, VSI -720, IAS 152 (V AT +7), LOC 0.3←, G/S blank, TRK 240 (runway 242), gear down, flaps 55");
    p.altitude = 600.0f;
    p.localizer = -6.0f;
    p.glideSlope = -0.26f;
    EXPECT_NE(panelText(p).find("LOC RI, G/S 0.3↑"), std::string::npos) << panelText(p);
}

TEST(Debrief, TextHasTheGradeFirstAndAFindingALine) {
    // flight, landing, runway, touchdown, score, grade, findings
    const Debrief d{2, 1, "RTD 24", 612, 85, 'B',
                    {{598, Fault::Firm, "touchdown sinking faster than 260: 312", "ALT 0", "step 27: flare", 10},
                     {612, Fault::Bank, "banked", "ALT 0", "step 24", 5}}};
    EXPECT_EQ(debriefText(d),
              "grade B: flight 2, landing 1 on RTD 24 at frame 612, 85 of 100\n"
              "  frame 598: touchdown sinking faster than 260: 312 (-10) | ALT 0 | step 27: flare\n"
              "  frame 612: banked (-5) | ALT 0 | step 24\n");
}

// A flight that ends without an arrival or a verdict has nothing to debrief; one that stalls has
// its verdict, graded F.
TEST(DebriefWatcher, AVerdictInTheAirIsFAndAFlightWithoutOneIsNothing) {
    FlightState s{};
    DebriefWatcher w;
    w.flightStateMade(s);
    w.flightStarted();
    s.elapsedFrames = 1;
    w.frameEnded();
    w.flightEnded(std::nullopt);
    EXPECT_TRUE(w.debriefs().empty());
    w.flightStarted();
    s.elapsedFrames = 2;
    s.altitudeFt = 6000.0f;
    w.frameEnded();
    w.flightEnded(Outcome::LowSpeedStall);
    ASSERT_EQ(w.lastFlight().size(), 1U);
    const Debrief d = w.lastFlight()[0];
    EXPECT_EQ(d.flight, 2);
    EXPECT_EQ(d.grade, 'F');
    ASSERT_EQ(d.findings.size(), 1U);
    EXPECT_EQ(d.findings[0].frame, 2);
    EXPECT_EQ(d.findings[0].what, "the screen said: YOU ARE IN AN IRRECOVERABLE LOW SPEED STALL !");
}

}  // namespace
}  // namespace trijet
