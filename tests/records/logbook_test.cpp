/*
 * Checks the logbook from both ends: flights appended to a file on disk, and the same lines read
 * back, ranked and printed. The tests start from one ordinary landing and change only the fields
 * that matter to them, so an expected text differs from the baseline just there. Appending reports
 * failure as a returned sentence, empty on success, and reading collects warnings beside the
 * entries it could make out. Files live in a temporary folder made for each test or case, so no
 * state passes between them.
 */
#include "records/logbook.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trijet {
namespace {

using test_support::FileSizeLimit;
using test_support::TempFolder;

// The baseline leaves the grade unset, so its line ends in a comma. Several expected texts come
// from these figures: 624 seconds prints as 10:24, -167.4 as 167 ft/min and a centre offset of -12
// as 12 ft left. Changing one here means changing those texts too.
LogbookEntry safeLanding() {
    LogbookEntry e;
    e.when = "2026-12-16 18:56";
    FlightRecord& f = e.flight;
    f.departure = "ASD 24";
    f.runway = "RTD 24";
    f.ending = "landed";
    f.leftGround = true;
    f.seconds = 624;
    f.touchdowns = 1;
    f.verticalSpeed = -167.4f;
    f.ias = 142;
    f.iasOverVat = -3;
    f.pastStart = 1850;
    f.pastPoint = 1180;
    f.centreOffset = -12;
    f.crab = 1.2f;
    f.pitch = 1;
    f.bank = 0;
    f.gear = 12;
    f.flaps = 35;
    f.stopped = true;
    f.distanceUsed = 3210;
    f.runwayLeft = 4890;
    return e;
}

TEST(Logbook, AppendsInMissingFoldersWithTheHeaderOnceAndReadsBack) {
    TempFolder folder;
    const std::string path = folder.path + "/data/trijet/logbook.csv";
    LogbookEntry first = safeLanding();
    first.grade = "B";
    LogbookEntry second = safeLanding();
    second.flight.ending = "high speed stall";
    // With no touchdown the eleven columns from vertical speed to flaps are written empty, and
    // with no stop so are distance used and runway left. The baseline's figures are still set in
    // the entry, which shows that the writer decides by these two fields and not by the values.
    second.flight.touchdowns = 0;
    second.flight.stopped = false;
    EXPECT_EQ(appendToLogbook(path, first), "");
    EXPECT_EQ(appendToLogbook(path, second), "");
    struct stat st {};
    ASSERT_EQ(stat((folder.path + "/data/trijet").c_str(), &st), 0);
    // The logbook's folder did not exist before, so its mode is the one the append gave it: open
    // to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string text = folder.text(path);
    // The second append must find the header already there, or it would stand between the two
    // flights.
    EXPECT_EQ(text, std::string(logbookHeader()) + "\n" + logbookLine(first) + "\n" + logbookLine(second) + "\n");
    EXPECT_EQ(logbookLine(first),
              "2026-12-16 18:56,ASD 24,RTD 24,landed,624,1,1,-167,142,-3,1850,1180,-12,1.2,1.0,0,12,35,1,3210,4890,B");
    EXPECT_EQ(logbookLine(second), "2026-12-16 18:56,ASD 24,RTD 24,high speed stall,624,1,0,,,,,,,,,,,,0,,,");
    std::istringstream in(text);
    const LogbookContents read = readLogbook(in, "logbook.csv");
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.entries.size(), 2u);
    // Lines are compared, not fields, because writing rounds: -167.4 goes out as -167 and cannot
    // come back exactly, yet the entry read must give the same line again.
    EXPECT_EQ(logbookLine(read.entries[0]), logbookLine(first));
    EXPECT_EQ(logbookLine(read.entries[1]), logbookLine(second));
}

TEST(Logbook, AHandEditWithoutItsLineEndKeepsItsOwnLine) {
    TempFolder folder;
    const std::string path = folder.path + "/logbook.csv";
    // The temporary stream closes at the end of this statement, so the text is on the disk before
    // the append looks at how the file ends.
    std::ofstream(path) << logbookHeader() << "\nmy first flight, a good one";
    EXPECT_EQ(appendToLogbook(path, safeLanding()), "");
    // The append supplies the missing line break first; without it the flight would run on from
    // the note and neither could be read.
    EXPECT_EQ(folder.text(path), std::string(logbookHeader()) + "\nmy first flight, a good one\n" +
                                     logbookLine(safeLanding()) + "\n");
}

TEST(Logbook, LinesItCannotReadAreSkippedWithOneWarningEach) {
    LogbookEntry graded = safeLanding();
    graded.grade = "A";
    const std::string good = logbookLine(graded);
    const std::string older = good.substr(0, good.rfind(','));  // before the grade: read, with none
    // One more column gone, the runway left, makes the line too short even for the older layout,
    // so only the missing grade is forgiven.
    std::string shortened = older.substr(0, older.rfind(','));
    std::string badNumber = good;
    badNumber.replace(badNumber.find("-167"), 4, "soft");       // a hand edit
    std::string badGrade = good;
    badGrade.back() = 'G';
    // An older version's file starts with its own header.
    const std::string olderHeader(logbookHeader().substr(0, logbookHeader().rfind(',')));
    // Lines are numbered from 1 and the blank one counts: older header 1, older flight 2,
    // shortened 3, bad number 4, blank 5, good 6, bad grade 7, current header 8. Either header and
    // the blank line pass without a warning, wherever they stand.
    std::istringstream in(olderHeader + "\n" + older + "\n" + shortened + "\n" + badNumber + "\n\n" + good + "\n" + badGrade +
                          "\n" + std::string(logbookHeader()) + "\n");
    const LogbookContents read = readLogbook(in, "/home/p/logbook.csv");
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].grade, "");
    // Written again, the older flight takes the current layout, so an empty grade column adds one
    // comma.
    EXPECT_EQ(logbookLine(read.entries[0]), older + ",");
    EXPECT_EQ(read.entries[1].grade, "A");
    EXPECT_EQ(read.warnings, (std::vector<std::string>{"/home/p/logbook.csv:3: not a line of this logbook, skipped",
                                                       "/home/p/logbook.csv:4: not a line of this logbook, skipped",
                                                       "/home/p/logbook.csv:7: not a line of this logbook, skipped"}));
}

TEST(Logbook, AFullDiskLeavesWholeLinesOrNone) {
    struct Case {
        const char* what;
        bool existing;  // a flight in the logbook before
        rlim_t room;    // bytes that still fit
    };
    // Both kinds of file meet a write that stops partway and one that cannot start. A flight's
    // line is well over 40 bytes, so that room cuts it in the middle.
    const Case cases[] = {
        {"new, the header cut short", false, 20},
        {"new, nothing fits", false, 0},
        {"the line cut short", true, 40},
        {"nothing fits", true, 0},
    };
    LogbookEntry next = safeLanding();
    next.flight.ending = "heavy landing";
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.path + "/logbook.csv";
        if (c.existing) {
            ASSERT_EQ(appendToLogbook(path, safeLanding()), "") << c.what;
        }
        const std::string before = folder.text(path);
        std::string problem;
        {
            // The limit is on the size of the whole file, so the bytes already there are added to
            // the room. The inner block ends it before the append further down, which needs space
            // again.
            const FileSizeLimit full(before.size() + c.room);
            problem = appendToLogbook(path, next);
        }
        EXPECT_EQ(problem, "the logbook '" + path + "' was not written: File too large") << c.what;
        // Whatever part was written has to be taken back, or the next flight would be joined to a
        // broken line.
        EXPECT_EQ(folder.text(path), before) << c.what;
        // With room again the next flight goes in, and every line reads back.
        EXPECT_EQ(appendToLogbook(path, next), "") << c.what;
        std::istringstream in(folder.text(path));
        const LogbookContents read = readLogbook(in, path);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(read.warnings.empty()) << c.what << ": " << read.warnings.front();
        ASSERT_EQ(read.entries.size(), c.existing ? 2u : 1u) << c.what;
        EXPECT_EQ(read.entries.back().flight.ending, "heavy landing") << c.what;
    }
}

TEST(Logbook, PrintedFromItsFileOrSaysWhyNot) {
    TempFolder folder;
    const std::string file = folder.path + "/logbook.csv";
    ASSERT_EQ(appendToLogbook(file, safeLanding()), "");
    struct Case {
        std::string path;
        int status;
        std::string out, err;  // how each begins
    };
    // A logbook that does not exist yet, or has no path, is an ordinary state with status 0; only
    // one that exists and cannot be read gives 2.
    const Case cases[] = {
        {file, 0, "The logbook " + file + ":\n", ""},
        {folder.path + "/none.csv", 0, "No flights in the logbook yet (" + folder.path + "/none.csv)", ""},
        {"", 0, "No flights in the logbook yet: ", ""},
        {folder.path, 2, "", "trijet: cannot read the logbook '" + folder.path + "': Is a directory\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(printLogbookFile(c.path, out, err), c.status) << c.path;
        // Only the beginning is compared, since the flights follow it; the error text below must
        // match in full.
        EXPECT_EQ(out.str().substr(0, c.out.size()), c.out) << c.path;
        EXPECT_EQ(err.str(), c.err) << c.path;
    }
}

TEST(Logbook, AFolderThatCannotBeMadeIsReportedNotThrown) {
    TempFolder folder;
    // A plain file stands where a folder is needed, so making the folders fails whoever runs the
    // test.
    const std::string blocker = folder.path + "/file";
    std::ofstream(blocker) << "not a folder\n";
    const std::string problem = appendToLogbook(blocker + "/trijet/logbook.csv", safeLanding());
    EXPECT_EQ(problem, "the logbook '" + blocker + "/trijet/logbook.csv' was not written: Not a directory");
    // With no path to quote, the message has a form of its own; position 0 means that it begins
    // so.
    EXPECT_EQ(appendToLogbook("", safeLanding()).find("the logbook was not written"), 0u);
}

TEST(Logbook, PathFromTheDataFolderOrHome) {
    struct Case {
        const char* data;
        const char* home;
        std::string path;
    };
    // The data folder counts only when its path is absolute; a relative or unset one falls back to
    // the home folder. With neither, the path is empty, which appending and printing both accept.
    for (const Case& c : {Case{"/x/data", "/home/p", "/x/data/trijet/logbook.csv"},
                          Case{"relative/data", "/home/p", "/home/p/.local/share/trijet/logbook.csv"},
                          Case{nullptr, "/home/p", "/home/p/.local/share/trijet/logbook.csv"},
                          Case{nullptr, nullptr, ""}}) {
        auto env = [&c](const char* name) { return std::string_view(name) == "HOME" ? c.home : c.data; };
        EXPECT_EQ(logbookPath(env), c.path) << (c.data ? c.data : "(none)");
    }
}

TEST(Logbook, TheBestLandingPerRunwayIsTheSoftestSafeOneThenTheNearest) {
    std::vector<LogbookEntry> entries(5, safeLanding());
    entries[0].flight.verticalSpeed = -240;  // harder
    entries[1].flight.verticalSpeed = -140;  // as soft as 2 (same band), farther
    entries[1].flight.pastPoint = -900;
    entries[1].when = "2026-12-01 10:00";
    entries[2].flight.verticalSpeed = -120;
    // Entry 2 takes the runway: 300 ft from the point against 900, the sign set aside, since by
    // signed value -900 would come first.
    entries[2].flight.pastPoint = 300;
    entries[2].when = "2026-12-02 10:00";
    entries[3].flight.verticalSpeed = -20;   // softest, but a verdict
    entries[3].flight.ending = "wheels up";
    // The same landing on another runway competes with none of the others and heads its own row.
    entries[4].flight.runway = "ASD 24";
    entries[4].when = "2026-12-03 10:00";
    std::ostringstream out;
    printLogbook(out, entries);
    const std::string text = out.str();
    EXPECT_NE(text.find("  RTD 24  2026-12-02 10:00  120 ft/min, 300 ft past the touchdown point, 12 ft left\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  ASD 24  2026-12-03 10:00  167 ft/min"), std::string::npos) << text;
    // Being passed over as best does not remove a flight from the list: the wheels-up one still
    // has its row.
    EXPECT_NE(text.find("2026-12-16 18:56  ASD 24  RTD 24  wheels up         10:24         20        -3       1180 ft past"),
              std::string::npos)
        << text;
}

// The grade comes first: a better grade wins over a softer touchdown, and a line without one (an
// older version's) comes after every grade; a verdict's F never wins.
TEST(Logbook, TheBestLandingPerRunwayIsByGradeFirst) {
    struct Case {
        const char* grade;
        float sink;
        const char* ending;
    };
    const Case cases[] = {
        {"", -20, "landed"},            // the softest, but not graded
        {"C", -100, "landed"},
        {"B", -250, "landed"},          // the best
        {"B", -280, "landed"},          // as good, harder
        {"A", -10, "heavy landing"},    // no landing, whatever its grade
    };
    std::vector<LogbookEntry> entries;
    for (const Case& c : cases) {
        LogbookEntry e = safeLanding();
        e.grade = c.grade;
        e.flight.verticalSpeed = c.sink;
        e.flight.ending = c.ending;
        entries.push_back(e);
    }
    std::ostringstream out;
    printLogbook(out, entries);
    // The line break before the runway ties the match to a row of the best landings; in the list
    // of flights the runway comes after the departure.
    EXPECT_NE(out.str().find("\n  RTD 24  2026-12-16 18:56  grade B, 250 ft/min"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("landed            10:24  C      100"), std::string::npos) << out.str();
    // The printed best is a B, so it cannot show how an ungraded line ranks against a C. The
    // comparison is asked directly, both ways round: -20 without a grade loses to -100 with one.
    EXPECT_FALSE(betterLanding(entries[0], entries[1]));
    EXPECT_TRUE(betterLanding(entries[1], entries[0]));
}

// A line that is not a landing never wins, however soft its figures: a flight cut short on the
// runway, and an older version's "landed" for a quit before the aircraft stopped.
TEST(Logbook, OnlyALandingBroughtToAStopIsABestLanding) {
    std::vector<LogbookEntry> entries(3, safeLanding());
    // Each of the first two fails on one condition alone: this one did stop but has another
    // ending, the next says landed but never stopped. At 10 ft/min either would beat the third's
    // 167 on softness.
    entries[0].flight.verticalSpeed = -10;
    entries[0].flight.ending = "restart on the runway";
    entries[1].flight.verticalSpeed = -10;
    entries[1].flight.stopped = false;
    entries[2].when = "2026-12-20 09:00";
    std::ostringstream out;
    printLogbook(out, entries);
    const std::string text = out.str();
    EXPECT_NE(text.find("\n  RTD 24  2026-12-20 09:00  167 ft/min"), std::string::npos) << text;
    // This ending is wider than its column, so the time moves right but keeps one space before it.
    EXPECT_NE(text.find("  RTD 24  restart on the runway 10:24         10"), std::string::npos) << text;
}

}  // namespace
}  // namespace trijet
