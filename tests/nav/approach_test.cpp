/*
 * Checks how a position near a runway turns into a ground outcome, a distance readout, ILS
 * deviations and a cross, spoken-style calls on row 25 and a decrab request. Most tests use a
 * fixture that loads one runway, places the aircraft by distance and deviation from one of two
 * runway points, sets a frame phase and evaluates. Phases 2 and 5 judge the rolling aircraft
 * against the far point, while 3 and 6 work from the touchdown point, so the phase decides what a
 * test can see. One flight state lives through a whole test, so loops reset what an earlier case
 * may have changed.
 */
#include "nav/approach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/initialise.h"
#include "nav/runways.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

constexpr double kDegToRad = 3.14159265358979 / 180.0;

// What row 25 shows while each beep sounds: a call is visible only then.
class CallRecorder : public FakeMachine {
public:
    explicit CallRecorder(Console& con) : FakeMachine(con), screen_(con.screen) {}
    void tone() override {
        FakeMachine::tone();
        std::string row = screenText(screen_, 25, 1, 80);
        // A call sounds several beeps while its text stands, so equal neighbours are stored once.
        // Two different calls in one evaluation give two entries, in order; the number of beeps is
        // checked apart, through the tone count.
        if (calls.empty() || calls.back() != row) calls.push_back(row);
    }
    std::vector<std::string> calls;

private:
    // Only a reference, so the console must outlive the recorder.
    const TextScreen& screen_;
};

// The status line of a call: the band with `text` from `column`.
std::string callRow(int column, const std::string& text) {
    // The column counts from 1, and as many blanks are replaced as the text has characters, so the
    // row stays 80 wide like the one the recorder reads. "DECISION HEIGHT" from column 32 fills
    // columns 32 to 46.
    std::string row(79, ' ');
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row + ' ';
}

class ApproachTest : public ::testing::Test {
protected:
    // The record must be parsed before a test places the aircraft, since the placing helpers read
    // the runway heading and points from the state. Track and heading equal the runway heading, so
    // a test starts aligned and has to set any misalignment itself.
    ApproachTest() {
        initialiseConstants(s);
        s.runwayRecord = runwayRecordFor(1);  // ASD 24: heading 238, length 1.971
        parseRunwayRecord(s);
        s.runningEngines = 3;
        s.groundSpeedKnots = 120;
        s.groundTrack = 238.0f;
        s.heading = 238.0f;
    }

    // The aircraft `distance` nm from a runway point, `deviation` degrees right of the centre
    // line as seen from it: the bearing from the aircraft to the point is the runway heading
    // less the deviation.
    void placeFrom(double pointLat, double pointLon, double distance, double deviation) {
        // The offsets lead from the aircraft to the point, hence the subtractions below. With
        // bearing 238 and 1 nm, north is -0.53 and east -0.85, which puts the aircraft north-east
        // of the point.
        double bearing = (s.runwayHeading - deviation) * kDegToRad;
        double north = distance * std::cos(bearing);
        double east = distance * std::sin(bearing);
        double lat = pointLat - north / 60.0;
        // A degree of longitude shrinks with the cosine of the latitude; the mean of the two
        // latitudes is used, so the new latitude has to be known first.
        double lon = pointLon - east / (60.0 * std::cos((pointLat + lat) / 2.0 * kDegToRad));
        placeAt(lat, lon);
    }
    void placeFromFarPoint(double distance, double deviation) {
        placeFrom(s.runwayFarLat, s.runwayFarLon, distance, deviation);
    }
    void placeFromTouchdown(double distance, double deviation) {
        placeFrom(s.runwayThresholdLat, s.runwayThresholdLon, distance, deviation);
    }
    // The state holds the position in double and in single precision; setting just one pair would
    // leave the aircraft in two places at once.
    void placeAt(double lat, double lon) {
        s.latitude = lat;
        s.longitude = lon;
        s.latitudeSingle = static_cast<float>(lat);
        s.longitudeSingle = static_cast<float>(lon);
    }

    // The phase stays in the state after the call, as do the flags, counts and screen text that
    // the evaluation leaves, so successive calls in a test act like successive frames.
    std::optional<Outcome> evaluateIn(int16_t phase, bool arrived = false) {
        s.framePhase = phase;
        return evaluateRunway(s, con, arrived);
    }

    FlightState s{};
    // Must stay declared before the recorder, which is built on it. Evaluations are given only the
    // console, and its tones reach the recorder.
    Console con;
    CallRecorder recorder{con};
};

// 1.9555 nm is about 11887 ft at 6078.7 ft a mile, so the readout of 10887 ft stands 1000 ft below
// the full distance to the far point. The bank angle is set beforehand to show that the evaluation
// levels an aircraft on the ground.
TEST_F(ApproachTest, AmsterdamStartIsOnTheRunway) {
    const DepartureEntry& start = departureTable[0];
    placeAt(start.latitude, start.longitude);
    s.bankAngle = 3.0f;

    EXPECT_EQ(evaluateIn(2), std::nullopt);
    EXPECT_NEAR(s.runwayDistance, 1.9555f, 0.0001f);
    EXPECT_NEAR(s.lateralOffset, 0.134f, 0.001f);
    EXPECT_EQ(screenText(con.screen, 22, 1, 19), "REMAINING: 10887 ft");
    EXPECT_EQ(con.screen.attributeAt(22, 12), kNormal);
    EXPECT_EQ(s.bankAngle, 0.0f);
}

TEST_F(ApproachTest, GroundTestsByPosition) {
    struct Case {
        const char* where;
        double distance;   // nm from the far point
        double deviation;  // degrees right of the centre line
        std::optional<Outcome> outcome;
    };
    const double length = 1.971;
    const Case cases[] = {
        {"mid-runway", 1.0, 0.0, std::nullopt},
        {"mid-runway, 0.9 units left", 1.0, -0.9, std::nullopt},
        {"0.5 nm short, 2 degrees off", length + 0.5, 2.0, Outcome::ShortOfRunway},
        {"0.5 nm short, 5 degrees off", length + 0.5, 5.0, Outcome::GroundImpact},
        {"1.5 nm short", length + 1.5, 0.0, Outcome::GroundImpact},
        {"beside, 2 units right", 1.0, 2.0, Outcome::SlidOffRunway},
        {"beside, 2.5 units left", 1.25, -2.0, Outcome::SlidOffRunway},
        {"4 units beside", 1.0, 4.0, Outcome::GroundImpact},
        {"past the end", 0.1, 1.0, Outcome::OverranRunway},
        {"beyond the far point", 0.5, 180.0, Outcome::GroundImpact},
    };
    for (const Case& c : cases) {
        placeFromFarPoint(c.distance, c.deviation);
        EXPECT_EQ(evaluateIn(5), c.outcome) << c.where;
    }
}

// The state still holds the Amsterdam runway, and the position is judged against that one alone,
// so standing on another airport's runway does not help.
TEST_F(ApproachTest, LandingAtAnotherAirportIsAGroundImpact) {
    const DepartureEntry& heathrow = departureTable[4];
    placeAt(heathrow.latitude, heathrow.longitude);
    EXPECT_EQ(evaluateIn(2), Outcome::GroundImpact);
}

// Calls the test directly, because positions converted to latitude and longitude and back would
// not hit the limits exactly. The limits are exclusive on both sides: 0.99 units is on the runway,
// exactly 1 fits no case and falls through to the impact, and 0.16 nm from the far point is not
// yet an overrun while 0.1599 is.
TEST(GroundTest, BoundariesFallToGroundImpact) {
    struct Case {
        float distance, deviation, lateralOffset;
        std::optional<Outcome> outcome;
    };
    const float length = 1.971f;
    const Case cases[] = {
        {1.0f, 0.99f, 0.99f, std::nullopt},
        {1.0f, 1.0f, 1.0f, Outcome::GroundImpact},  // neither on the runway nor beside it
        {1.0f, 3.0f, 3.0f, Outcome::GroundImpact},
        {0.16f, 0.5f, 0.08f, Outcome::GroundImpact},
        {0.1599f, 0.5f, 0.08f, Outcome::OverranRunway},
        {length, 0.1f, 0.2f, Outcome::GroundImpact},
        {length + 1.0f, 0.0f, 0.0f, Outcome::GroundImpact},
        {length + 0.5f, 2.99f, 7.4f, Outcome::ShortOfRunway},
        {length + 0.5f, 3.0f, 7.4f, Outcome::GroundImpact},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(groundTest(c.distance, c.deviation, c.lateralOffset, length), c.outcome)
            << c.distance << " " << c.deviation << " " << c.lateralOffset;
    }
}

// A sink rate beyond 400 fpm sets the heavy flag, and 700 or more is a crash, which leaves the
// flag clear. The gear is judged first: at -900 fpm with gear 11 the outcome is wheels up, not a
// crash.
TEST_F(ApproachTest, TouchdownTests) {
    struct Case {
        int16_t gear;
        float sinkFpm;
        std::optional<Outcome> outcome;
        int16_t heavy;
    };
    const Case cases[] = {
        {12, -400.0f, std::nullopt, 0},
        {12, -401.0f, std::nullopt, 1},
        {12, -650.0f, std::nullopt, 1},
        {12, -699.9f, std::nullopt, 1},
        {12, -700.0f, Outcome::CrashLanding, 0},
        {11, 0.0f, Outcome::WheelsUp, 0},
        {11, -900.0f, Outcome::WheelsUp, 0},
    };
    placeFromFarPoint(1.0, 0.0);
    for (const Case& c : cases) {
        s.gearPosition = c.gear;
        s.verticalSpeedFpm = c.sinkFpm;
        // The flag outlasts an evaluation, so without this reset a heavy case would spoil the next
        // one.
        s.heavyTouchdown = 0;
        EXPECT_EQ(evaluateIn(5), c.outcome) << c.sinkFpm;
        EXPECT_EQ(s.heavyTouchdown, c.heavy) << c.sinkFpm;
    }
}

// The flag carries the hard touchdown through the roll: at 1 knot nothing is decided yet, and only
// the full stop turns it into an outcome. Both places lie on the centre line and more than 0.16 nm
// from the far point, so no position test cuts in first.
TEST_F(ApproachTest, HeavyTouchdownEndsWhenTheAircraftHasStopped) {
    placeFromFarPoint(1.5, 0.0);
    s.verticalSpeedFpm = -650.0f;
    EXPECT_EQ(evaluateIn(5), std::nullopt);
    EXPECT_EQ(s.heavyTouchdown, 1);

    // Rolling out: the sink rate is gone, the flag stays.
    s.verticalSpeedFpm = 0.0f;
    s.groundSpeedKnots = 1;
    placeFromFarPoint(0.6, 0.0);
    EXPECT_EQ(evaluateIn(2), std::nullopt);
    s.groundSpeedKnots = 0;
    EXPECT_EQ(evaluateIn(3), std::nullopt);  // the stop is a test of the far-point phases
    EXPECT_EQ(evaluateIn(5), Outcome::HeavyLanding);
}

TEST_F(ApproachTest, RollingTestsOnlyInTheFarPointPhases) {
    placeFromFarPoint(1.0, 2.0);  // beside the runway
    for (int16_t phase : {1, 3, 4, 6}) {
        EXPECT_EQ(evaluateIn(phase), std::nullopt) << phase;
    }
    EXPECT_EQ(screenText(con.screen, 22, 1, 10), "          ");
    // Shows that the same position does fail in a far-point phase; otherwise the silence of the
    // other phases would prove nothing.
    EXPECT_EQ(evaluateIn(2), Outcome::SlidOffRunway);
}

// An arrival on the ground is judged in the frame in which it happens, whatever the phase,
// with that frame's sink rate.
TEST_F(ApproachTest, ArrivalJudgedInItsOwnFrame) {
    struct Place {
        const char* where;
        double lat, lon;
        std::optional<Outcome> outcome;  // nullopt: the touchdown tests decide
    };
    // Moves the aircraft just to work out the coordinates. The pair holds copies, so the next call
    // does not change the places already taken.
    auto fromFarPoint = [this](double distance, double deviation) {
        placeFromFarPoint(distance, deviation);
        return std::pair{s.latitude, s.longitude};
    };
    const auto [runwayLat, runwayLon] = fromFarPoint(1.2, 0.0);
    // 1.2 nm times 1.6 degrees is 1.92 units, inside the beside band from 1 to 3. The short place
    // is the length of 1.971 plus 0.5 nm.
    const auto [besideLat, besideLon] = fromFarPoint(1.2, 1.6);
    const auto [shortLat, shortLon] = fromFarPoint(2.471, 0.0);
    const Place places[] = {
        {"on the runway", runwayLat, runwayLon, std::nullopt},
        {"beside", besideLat, besideLon, Outcome::SlidOffRunway},
        {"short", shortLat, shortLon, Outcome::ShortOfRunway},
        {"off any runway", 52.0, 4.5, Outcome::GroundImpact},
    };
    struct Sink {
        float fpm;
        std::optional<Outcome> onRunway;
        int16_t heavy;
    };
    const Sink sinks[] = {{-300.0f, std::nullopt, 0}, {-500.0f, std::nullopt, 1}, {-900.0f, Outcome::CrashLanding, 0}};

    for (int16_t phase = 1; phase <= 6; ++phase) {
        for (const Place& p : places) {
            for (const Sink& k : sinks) {
                placeAt(p.lat, p.lon);
                s.verticalSpeedFpm = k.fpm;
                s.heavyTouchdown = 0;
                // The place outranks the sink rate: an arrival beside the runway at -900 fpm slid
                // off, it did not crash. For the same reason the heavy flag must stay 0 at -500
                // fpm anywhere but on the runway.
                const std::optional<Outcome> expected = p.outcome ? p.outcome : k.onRunway;
                EXPECT_EQ(evaluateIn(phase, true), expected) << p.where << " " << k.fpm << " phase " << phase;
                EXPECT_EQ(s.heavyTouchdown, p.outcome ? 0 : k.heavy) << p.where << " " << k.fpm << " phase " << phase;
            }
        }
    }
}

TEST_F(ApproachTest, ArrivalOutsideTheFarPointPhasesKeepsTheirValues) {
    placeFromTouchdown(0.05, 0.0);
    s.ilsMode = 1;
    s.altitudeFt = 100.0f;
    evaluateIn(3);  // distance to the touchdown point, cross drawn
    const float toGo = s.runwayDistance;
    // A value that the position would not give, as the aircraft is on the centre line: if the
    // arrival worked the deviation out anew, 0.3 would be lost.
    s.localizerDeviation = 0.3f;

    s.altitudeFt = 0.0f;
    s.verticalSpeedFpm = -300.0f;
    EXPECT_EQ(evaluateIn(4, true), std::nullopt);
    EXPECT_EQ(s.runwayDistance, toGo);
    EXPECT_EQ(s.localizerDeviation, 0.3f);
    EXPECT_EQ(screenText(con.screen, 22, 1, 6), "TO GO:");
}

TEST_F(ApproachTest, DistanceToGoInTheAir) {
    placeFromTouchdown(4.0, 0.0);
    s.altitudeFt = 1300.0f;
    EXPECT_EQ(evaluateIn(6), std::nullopt);
    EXPECT_EQ(screenText(con.screen, 22, 1, 19), "TO GO:       4.0 nm");
    EXPECT_NEAR(s.runwayDistance, 4.0f, 0.001f);

    // On the ground the touchdown phases leave the readout alone.
    con.screen.setCursor(22, 1);
    // Stands in for the text of an earlier rolling phase; any write by phase 3 would show against
    // it.
    con.screen.printText("REMAINING:  5000 ft");
    s.altitudeFt = 0.0f;
    evaluateIn(3);
    EXPECT_EQ(screenText(con.screen, 22, 1, 19), "REMAINING:  5000 ft");
}

// A positive deviation points left and a negative one right, with no arrow at zero. Up to and
// including 5.0 the number is shown, rounded to one decimal (0.25 gives 0.3); beyond that come the
// letters.
TEST(IlsReadouts, Localizer) {
    struct Case {
        float deviation;
        const char* shown;  // row 23, columns 42 to 46
    };
    const Case cases[] = {
        {5.0f, " 5.0\x1B"}, {5.01f, "x LE\x1B"}, {-7.0f, "x RI\x1A"}, {0.0f, " 0.0 "}, {-0.25f, " 0.3\x1A"},
        {-5.0f, " 5.0\x1A"},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        screen.setCursor(23, 42);
        // The filler shows which cells are written: the number covers column 42, while the letters
        // start at column 43 and leave the first x.
        screen.printText("xxxxx");
        showLocalizer(c.deviation, screen);
        EXPECT_EQ(screenText(screen, 23, 42, 46), c.shown) << c.deviation;
        EXPECT_EQ(screen.attributeAt(23, 46), kNormal);
    }
}

// A positive deviation is too high and points down. The scale ends at 1.0, which is still shown as
// a number.
TEST(IlsReadouts, GlideSlope) {
    struct Case {
        float deviation;
        const char* shown;  // row 23, columns 55 to 59
    };
    const Case cases[] = {
        {0.0f, " 0.0 "}, {1.0f, " 1.0\x19"}, {1.01f, "  DN\x19"}, {-0.5f, " 0.5\x18"}, {-1.2f, "  UP\x18"},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        showGlideSlope(c.deviation, screen);
        EXPECT_EQ(screenText(screen, 23, 55, 59), c.shown) << c.deviation;
    }
}

// The path is 3 degrees, so a height seen at 3.4 degrees from the touchdown point, about 361 ft at
// 1 nm, reads 0.4 high. The marker moves three units a degree, up from 39.
TEST_F(ApproachTest, GlideSlopeFromHeightAndDistance) {
    s.ilsMode = 1;
    placeFromTouchdown(1.0, 0.0);
    s.altitudeFt = static_cast<float>(6078.7 * std::tan(3.4 * kDegToRad));  // 0.4 degrees high
    evaluateIn(3);
    EXPECT_NEAR(s.glideSlopeDeviation, 0.4f, 0.001f);
    EXPECT_EQ(screenText(con.screen, 23, 55, 59), " 0.4\x19");
    EXPECT_EQ(s.ilsMarkerY, 38);  // round(39 - 1.2)

    // Below 90 ft: four blanks; the arrow and the cross stay.
    s.altitudeFt = 80.0f;
    const int16_t crossX = s.ilsMarkerX;
    evaluateIn(6);
    EXPECT_EQ(screenText(con.screen, 23, 55, 59), "    \x19");
    EXPECT_EQ(s.ilsMarkerX, crossX);
    EXPECT_EQ(s.ilsMarkerY, 38);
}

TEST(IlsCross, DrawnAtTheDeviationsAndErasedBeforeEachMove) {
    FlightState s{};
    initialiseConstants(s);  // no cross yet: 126, 32
    TextScreen screen;
    screen.setCursor(16, 78);
    screen.printText("xxx");

    // The old cross at 126, 32 stands at row 32 / 2 = 16 and column 126 x 0.625 = 78.75, so 79,
    // and is two cells wide: columns 79 and 80 go blank, 78 keeps its x. The new one at 90, 42
    // lands on row 21, column 56.
    s.localizerDeviation = 4.9f;
    s.glideSlopeDeviation = -0.9f;
    moveIlsCross(s, screen);
    EXPECT_EQ(screenText(screen, 16, 78, 80), "x  ");
    EXPECT_EQ(s.ilsMarkerX, 90);
    EXPECT_EQ(s.ilsMarkerY, 42);
    EXPECT_EQ(screen.characterAt(21, 56), 233);

    screen.setCursor(21, 58);
    screen.printText("x");
    s.localizerDeviation = 5.0f;  // off the scale: erased, not drawn again
    moveIlsCross(s, screen);
    EXPECT_EQ(screenText(screen, 21, 55, 58), "   x");
    // The coordinates keep the last drawn place although the cross is gone from the screen.
    EXPECT_EQ(s.ilsMarkerX, 90);
    EXPECT_EQ(s.ilsMarkerY, 42);
}

// The decision height is 200 ft with two engines. Its call sounds above 190 and below 230 ft, the
// overshoot call above 180 and below 230 ft, all limits exclusive; at 185 ft only the overshoot
// would be called.
TEST_F(ApproachTest, DecisionHeightAndOvershootWindowsWithTwoEngines) {
    struct Case {
        float altitudeFt;
        bool decisionHeight;
        bool overshoot;
    };
    const Case cases[] = {
        {180.0f, false, false}, {180.5f, false, true}, {190.0f, false, true}, {190.5f, true, true},
        {229.9f, true, true},   {230.0f, false, false},
    };
    s.ilsMode = 1;
    s.runningEngines = 2;
    placeFromTouchdown(0.6, 0.0);
    // Phases 3 and 6 use this value as it stands and do not work it out from the position, so a
    // test can set it freely.
    s.localizerDeviation = 0.0f;
    for (const Case& c : cases) {
        s.altitudeFt = c.altitudeFt;
        s.groundTrack = 242.0f;  // 4 degrees off the runway: misaligned
        // One misaligned pass is counted already, so this evaluation is the second, the first that
        // may call.
        s.overshootCount = 1;
        recorder.calls.clear();
        recorder.tones = 0;
        evaluateIn(3);
        std::vector<std::string> expected;
        if (c.decisionHeight) expected.push_back(callRow(32, "DECISION HEIGHT"));
        if (c.overshoot) expected.push_back(callRow(36, "OVERSHOOT!"));
        EXPECT_EQ(recorder.calls, expected) << c.altitudeFt;
        EXPECT_EQ(recorder.tones, 3 * static_cast<int>(expected.size())) << c.altitudeFt;
        EXPECT_EQ(s.overshootCount, c.overshoot ? 2 : 1) << c.altitudeFt;
    }
    EXPECT_EQ(s.decisionHeight, 200);
    EXPECT_EQ(con.screen.attributeAt(25, 2), kReverse);  // the band is laid again after a call
    EXPECT_EQ(screenText(con.screen, 25, 30, 50), std::string(21, ' '));
}

// The track is on the runway heading, so the localizer alone decides: 0.6 counts as misaligned and
// 0.5 does not. The count carries over from phase 3 to phase 6.
TEST_F(ApproachTest, OvershootCalledFromTheSecondMisalignedPass) {
    s.ilsMode = 1;
    placeFromTouchdown(0.314, 0.0);  // on the glide path at 100 ft
    s.altitudeFt = 100.0f;           // three engines: the decision height
    s.groundTrack = 238.0f;
    s.localizerDeviation = 0.6f;

    evaluateIn(3);
    EXPECT_EQ(s.overshootCount, 1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{callRow(32, "DECISION HEIGHT")});

    recorder.calls.clear();
    evaluateIn(6);
    EXPECT_EQ(s.overshootCount, 2);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{callRow(32, "DECISION HEIGHT"), callRow(36, "OVERSHOOT!")}));

    s.localizerDeviation = 0.5f;  // aligned again: nothing counted
    evaluateIn(3);
    EXPECT_EQ(s.overshootCount, 2);
}

// 400 ft lies in the decision height window, so that call is due in both evaluations. At 4 nm with
// a deviation under 2.0 the marker takes its place; at exactly 2.0 it does not.
TEST_F(ApproachTest, OuterMarkerSkipsTheDecisionHeight) {
    s.ilsMode = 1;
    s.runningEngines = 0;  // decision height 400 ft
    placeFromTouchdown(4.0, 0.0);
    s.altitudeFt = 400.0f;
    s.localizerDeviation = 1.9f;
    evaluateIn(6);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{callRow(34, "OUTER MARKER")});
    EXPECT_EQ(recorder.tones, 3);

    recorder.calls.clear();
    s.localizerDeviation = 2.0f;  // outside the marker's beam
    evaluateIn(6);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{callRow(32, "DECISION HEIGHT")});
}

// The base state meets all the conditions and each case breaks or shifts one, so a failure names
// its cause. The heading must be more than 2 degrees off the runway, to either side (243 and 235
// both pass), and the track less than 9 degrees off.
TEST(Decrab, RequestedOnlyJustAboveTheRunwayAndCrabbed) {
    auto ready = [] {
        FlightState s{};
        s.keyGroupB = 8;
        s.digitKeys = 1;
        s.ilsMode = 1;
        s.altitudeFt = 10.0f;
        s.runwayHeading = 238;
        s.runwayLength = 1.971f;
        s.runwayDistance = 1.5f;
        s.heading = 243.0f;
        s.groundTrack = 238.5f;
        return s;
    };
    struct Case {
        const char* what;
        void (*change)(FlightState&);
        int16_t request;
    };
    const Case cases[] = {
        {"all conditions", [](FlightState&) {}, 1},
        {"K 1", [](FlightState& s) { s.digitKeys = 2; }, 0},
        {"J 0", [](FlightState& s) { s.keyGroupB = 4; }, 0},
        {"ILS off", [](FlightState& s) { s.ilsMode = 0; }, 0},
        {"on the ground", [](FlightState& s) { s.altitudeFt = 0.0f; }, 0},
        {"20 ft", [](FlightState& s) { s.altitudeFt = 20.0f; }, 0},
        {"at the runway's length", [](FlightState& s) { s.runwayDistance = 1.971f; }, 0},
        {"heading 2 degrees off", [](FlightState& s) { s.heading = 240.0f; }, 0},
        {"heading 3 degrees left", [](FlightState& s) { s.heading = 235.0f; }, 1},
        {"track 9 degrees off", [](FlightState& s) { s.groundTrack = 247.0f; }, 0},
        {"track 8.9 degrees off", [](FlightState& s) { s.groundTrack = 229.1f; }, 1},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, so a request made in one cannot show up in the next.
        FlightState s = ready();
        c.change(s);
        requestDecrab(s);
        EXPECT_EQ(s.decrabRequest, c.request) << c.what;
    }
}

}  // namespace
}  // namespace trijet
