// A link's recording is inflated only as far as the script reader takes it, and its start is read
// from its parts in any order. (The round trip against Python's zlib and the damaged links are
// tests/e2e/share_links; the replay from a link, tests/e2e/replay_terminal.)
#include "platform/headless/script_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/script_format.h"
#include "support/make_link.h"

namespace trijet {
namespace {

using testing_links::recordingPart;

TEST(ScriptLink, ARecordingInflatingPastTheScriptLimitIsStoppedThere) {
    // 16 MiB of dumps in a link of some 22 KB.
    std::string lines;
    for (int i = 0; i < 16 * 1024 * 1024 / 5; ++i) lines += "dump\n";
    const std::string link = "#" + recordingPart(lines);
    ASSERT_LT(link.size(), kLongestLink);
    LinkRecording recording(link);
    try {
        (void)Script::read(recording.text(), ScriptLimits{.lineBytes = 64, .scriptBytes = 100 * 1024});
        FAIL() << "a recording past the limit was taken";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.what, "the script is longer than 100 KiB");
    }
}

TEST(ScriptLink, TheStartIsReadFromThePartsInAnyOrder) {
    const std::string r = recordingPart("clock 7\n");
    struct Case {
        std::string link;
        LinkStart start;
    };
    const std::vector<Case> cases{
        {r, {0, false}},
        {"#" + r + "&f=12", {12, false}},
        {"#c=1&f=5&" + r, {5, true}},
        {"https://trijet.example.org/fly/#" + r + "&c=0&f=32767", {32767, false}},
        {"http://127.0.0.1:8080/#f=1&" + r + "&c=1", {1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_TRUE(looksLikeLink(c.link));
        LinkRecording recording(c.link);
        EXPECT_EQ(recording.start().frame, c.start.frame);
        EXPECT_EQ(recording.start().takeOver, c.start.takeOver);
        EXPECT_EQ(Script::read(recording.text()).next()->number, 7);
    }
    for (const char* file : {"flight.trijet", "./r=1", "-", "practice/r.trijet"}) EXPECT_FALSE(looksLikeLink(file));
}

}  // namespace
}  // namespace trijet
