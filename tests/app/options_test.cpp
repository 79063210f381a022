#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace trijet {
namespace {

TEST(Options, UsageFitsEightyColumns) {
    std::ostringstream out;
    printUsage(out);
    std::istringstream lines(out.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    // Without this, an empty usage text would pass, no line being measured.
    EXPECT_GT(count, 40);
}

// --last stands for a kept session where --replay or --debrief would take a file, never as a
// file named so; a number after it says which.
TEST(Options, LastIsAKeptSessionForReplayAndDebrief) {
    struct Case {
        std::vector<std::string> args;
        int last;            // 0: none
        bool replayMarked;   // --replay's file is the mark
        bool debriefMarked;
        std::string error;
    };
    const Case cases[] = {
        {{"--replay", "--last"}, 1, true, false, ""},
        {{"--replay", "--last", "--sound", "off"}, 1, true, false, ""},
        {{"--debrief", "--last", "2"}, 2, false, true, ""},
        {{"--replay", "--last", "20"}, 20, true, false, ""},
        {{"--replay", "--last", "21"}, 0, false, false, "--last takes 1 to 20, not 21"},
        {{"--replay", "--last", "0"}, 0, false, false, "--last takes 1 to 20, not 0"},
        {{"--replay", "./--last"}, 0, false, false, ""},
        {{"--last"}, 0, false, false, "--last goes after --replay or --debrief"},
        {{"--replay", "--last", "--debrief", "--last"}, 0, false, false, "--last given twice"},
        {{"--record", "--last"}, 0, false, false, ""},  // a file of that name, asked for
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        const ParsedOptions parsed = parseOptions(argv);
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        EXPECT_EQ(parsed.error, c.error);
        if (!c.error.empty()) continue;
        EXPECT_EQ(parsed.options.lastSession, c.last);
        EXPECT_EQ(parsed.options.replayPath == lastSessionMark(), c.replayMarked);
        EXPECT_EQ(parsed.options.debriefPath == lastSessionMark(), c.debriefMarked);
    }
}

}  // namespace
}  // namespace trijet
