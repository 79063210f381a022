/*
 * Checks what one viewer key does, given the frame shown and the timeline. The tests build small
 * timelines, call requestFor and look at both of its results: the request returned, and the pause,
 * step, speed and word left in ViewerChoices. Those choices carry over from call to call, so the
 * order of the keys matters wherever one object serves several calls.
 */
#include "records/replay_requests.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

// Two flights: frames 1-5 (frame 3 shows a touchdown; it ends in 5), then frames 1-4.
Timeline twoFlights() {
    // Indexes run from 1 across both flights: the first flight is 1-5 and the second 6-9, so index
    // 8 is the second flight's frame 3.
    std::vector<RecordedFrame> frames;
    for (int16_t f = 1; f <= 5; ++f) frames.push_back({1, f, f == 3, f == 5});
    for (int16_t f = 1; f <= 4; ++f) frames.push_back({2, f, false, false});
    return Timeline(std::move(frames));
}

TEST(ReplayRequests, EachKeyAsksForItsFrameOrItsChoice) {
    using Kind = ViewerRequest::Kind;
    const Timeline timeline = twoFlights();
    struct Case {
        const char* what;
        PcKey key;
        FrameIndex shown;
        Kind kind;
        FrameIndex index;  // for a seek
    };
    // t is typed at 9, in the second flight, and still goes to 3 in the first: the search is bound
    // neither to the flight shown nor to the frames ahead.
    const Case cases[] = {
        {"Left", kKeyLeft, 8, Kind::Seek, 1},          // 10 back, held to the first
        {"Right", kKeyRight, 2, Kind::Seek, 9},        // 10 on, held to the last
        {"Page Up", kKeyPgUp, 9, Kind::Seek, 1},
        {"Page Down", kKeyPgDn, 0, Kind::Seek, 9},     // before the first frame
        {"Home in the second flight", kKeyHome, 8, Kind::Seek, 6},
        {"Home before the first frame", kKeyHome, 0, Kind::Seek, 1},
        {"t: the frame that shows the touchdown", PcKey{'t', 20}, 9, Kind::Seek, 3},
        {"c", PcKey{'c', 46}, 4, Kind::TakeControls, 0},
        {"Q", PcKey{'Q', 16}, 4, Kind::Quit, 0},
        {"+", kKeyPadPlus, 4, Kind::SpeedChanged, 0},
        {"a key of no meaning", kKeyUp, 4, Kind::Unknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh choices keep one case's key from affecting the next; the old word is put there so
        // that its clearing can be seen.
        ViewerChoices choices;
        choices.word = "an old word";
        const ViewerRequest request = requestFor(c.key, c.shown, timeline, choices);
        EXPECT_EQ(request.kind, c.kind);
        if (c.kind == Kind::Seek) {
            EXPECT_EQ(request.index, c.index);
        }
        EXPECT_EQ(choices.word, "") << "a key clears the word";
    }
}

TEST(ReplayRequests, PauseStepAndSpeedAreTheViewersChoices) {
    const Timeline timeline = twoFlights();
    ViewerChoices choices;
    requestFor(PcKey{'.', 52}, 2, timeline, choices);
    EXPECT_FALSE(choices.stepping) << "a step only while paused";
    requestFor(kKeySpace, 2, timeline, choices);
    EXPECT_TRUE(choices.paused);
    requestFor(PcKey{'.', 52}, 2, timeline, choices);
    EXPECT_TRUE(choices.stepping);
    EXPECT_FALSE(choices.paused);
    // Five presses climb from 1 through 2, 4, 8 and 16 to 64; the other four must leave it there,
    // as the spare minuses below must leave 1.
    for (int i = 0; i < 9; ++i) requestFor(kKeyPadPlus, 2, timeline, choices);
    EXPECT_EQ(replaySpeed(choices), 64);
    for (int i = 0; i < 9; ++i) requestFor(kKeyPadMinus, 2, timeline, choices);
    EXPECT_EQ(replaySpeed(choices), 1);
}

TEST(ReplayRequests, WithoutAFrameOrATouchdownTheWordSaysSo) {
    ViewerChoices choices;
    const Timeline none({});
    EXPECT_EQ(requestFor(kKeyLeft, 0, none, choices).kind, ViewerRequest::Kind::Nothing);
    EXPECT_EQ(choices.word, "no frame to go to");
    const Timeline noTouchdown({{1, 1, false, false}, {1, 2, false, false}});
    const ViewerRequest t = requestFor(PcKey{'t', 20}, 1, noTouchdown, choices);
    EXPECT_EQ(t.kind, ViewerRequest::Kind::Seek);
    EXPECT_EQ(t.index, 2);
    EXPECT_EQ(choices.word, "no touchdown");
}

// n and p walk the findings in order, two on one frame one after the other, and a key typed
// away from the finding gone to last starts again from the frame shown.
TEST(ReplayRequests, NextAndPreviousFindingWalkTheFindingsAndSayThem) {
    const Timeline frames = twoFlights();
    // The findings go in when a Timeline is built, so the frames are copied out, 1 to size()
    // inclusive, into a second one.
    std::vector<RecordedFrame> copy;
    for (FrameIndex i = 1; i <= frames.size(); ++i) copy.push_back(frames.at(i));
    const Timeline timeline(copy, {{4, 3, "late flare"}, {4, 3, "touchdown firm"}, {7, 1, "the verdict"}});
    const PcKey n{'n', 49}, p{'P', 25};
    struct Step {
        PcKey key;
        FrameIndex shown;
        FrameIndex index;  // 0: no seek
        const char* word;
    };
    // The rows are one walk and depend on their order. After the first n, frame 4 is both shown
    // and last gone to, so the second n takes the other finding on 4. In row nine the last one
    // gone to is on 7 but 5 is shown, so n looks on from 5 and finds 7 again.
    const Step steps[] = {
        {n, 0, 4, "late flare"},
        {n, 4, 4, "touchdown firm"},
        {n, 4, 7, "the verdict"},
        {n, 7, 0, "no finding after this frame"},
        {p, 7, 4, "touchdown firm"},
        {p, 4, 4, "late flare"},
        {p, 4, 0, "no finding before this frame"},
        {p, 9, 7, "the verdict"},       // moved on since: the last before the frame shown
        {n, 5, 7, "the verdict"},
        {p, 6, 4, "touchdown firm"},    // away from the one gone to last: the last before 6
    };
    ViewerChoices choices;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, static_cast<char>(s.key.character)) + " at " + std::to_string(s.shown));
        const ViewerRequest request = requestFor(s.key, s.shown, timeline, choices);
        EXPECT_EQ(request.kind, s.index > 0 ? ViewerRequest::Kind::Seek : ViewerRequest::Kind::Nothing);
        if (s.index > 0) {
            EXPECT_EQ(request.index, s.index);
        }
        EXPECT_EQ(choices.word, s.word);
    }
    ViewerChoices none;
    EXPECT_EQ(requestFor(n, 2, frames, none).kind, ViewerRequest::Kind::Nothing);
    EXPECT_EQ(none.word, "no finding: no landing to debrief");
}

}  // namespace
}  // namespace trijet
