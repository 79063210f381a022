#include "records/debrief_json.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

// Two flights of frames 1..4 and 1..6: a flight's frame shown by the next of its own flight.
Timeline twoFlights() {
    std::vector<RecordedFrame> frames;
    for (int16_t n = 1; n <= 4; ++n) frames.push_back({1, n, false, n == 4, 0});
    for (int16_t n = 1; n <= 6; ++n) frames.push_back({2, n, n == 4, n == 6, 0});
    return Timeline(std::move(frames));
}

TEST(DebriefShown, EachFindingAtTheFrameOfItsOwnFlightThatShowsIt) {
    const Timeline timeline = twoFlights();
    Debrief landing;
    landing.flight = 2;
    landing.landing = 1;
    landing.touchdownFrame = 3;
    landing.findings = {{2, Fault::Firm, "a", "", "", 5}, {6, Fault::RunwayLeft, "b", "", "", 5}};
    const DebriefShown shown = debriefShown(timeline, landing);
    EXPECT_EQ(shown.at, 8);  // flight 2's frame 4, the fifth frame before it being flight 1's four
    EXPECT_EQ(shown.findings, (std::vector<FrameIndex>{7, 10}));  // the last frame shows its own

    Debrief verdict;  // no arrival: shown where its verdict is, the flight's last frame
    verdict.flight = 1;
    verdict.grade = 'F';
    verdict.findings = {{4, Fault::Verdict, "CRASH", "", "", 0}};
    EXPECT_EQ(debriefShown(timeline, verdict).at, 4);
    verdict.flight = 3;
    EXPECT_EQ(debriefShown(timeline, verdict).at, 0) << "a flight the timeline has not";
}

TEST(DebriefJson, HoldsTheGradeTheFiguresAndEachFindingWithItsIndex) {
    // flight, landing, runway, touchdown, score, grade, findings
    const Debrief d{1, 1, "RTD 24", 612, -20, 'F',
                    {{598, Fault::Firm, "sink \"312\"", "ALT 0", "step 27: flare", 10},
                     {620, Fault::RunwayLeft, "left", "ALT 0", "step 28", 5}}};
    EXPECT_EQ(debriefJson(d, "  touchdown 312 ft/min\n", {1203}),
              "{\"grade\":\"F\",\"score\":0,\"flight\":1,\"landing\":1,\"runway\":\"RTD 24\",\"touchdownFrame\":612,"
              "\"figures\":\"  touchdown 312 ft/min\\u000a\",\"findings\":["
              "{\"frame\":598,\"index\":1203,\"what\":\"sink \\\"312\\\"\",\"weight\":10,\"panel\":\"ALT 0\","
              "\"handbook\":\"step 27: flare\"},"
              "{\"frame\":620,\"index\":0,\"what\":\"left\",\"weight\":5,\"panel\":\"ALT 0\",\"handbook\":\"step 28\"}]}");
}

}  // namespace
}  // namespace trijet
