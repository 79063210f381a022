/*
 * Checks the folder of kept sessions: how its files are named, listed, pruned and refused. Each
 * test works in a temporary folder of its own and passes the clock in as a number, so the names
 * are known beforehand. newKeptSession makes the files, keptSessions lists them newest first, and
 * pruneKeptSessions removes from the old end of that same order, so a fault in the ordering would
 * delete the wrong session.
 */
#include "records/kept_sessions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace trijet {
namespace {

using test_support::TempFolder;

constexpr std::time_t kJan4th2027 = 1799071503;  // 2027-01-04 14:05:03 UTC

// The file name alone, as the folder before it differs from run to run.
std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(KeptSessions, NamesSortAsTheSessionsBeganAndOnlyTheirOwnAreListed) {
    // The first session of a second carries no counter; later ones add theirs after an underscore.
    EXPECT_EQ(keptSessionName(kJan4th2027, 1), "2027-01-04T14-05-03Z.trijet");
    EXPECT_EQ(keptSessionName(kJan4th2027, 12), "2027-01-04T14-05-03Z_12.trijet");
    EXPECT_EQ(keptSessionsFolder("/home/p/.local/share/trijet/logbook.csv"), "/home/p/.local/share/trijet/sessions");
    // No logbook path gives no sessions folder, rather than a relative "sessions".
    EXPECT_EQ(keptSessionsFolder(""), "");

    TempFolder folder;
    const std::string sessions = folder.path + "/trijet/sessions";
    EXPECT_TRUE(keptSessions(sessions).empty()) << "no folder yet";
    // Twelve in one second, then one a second later: the counter orders them, 10 after 9.
    for (int i = 0; i < 12; ++i) ASSERT_EQ(newKeptSession(sessions, kJan4th2027).problem, "");
    ASSERT_EQ(newKeptSession(sessions, kJan4th2027 + 1).problem, "");
    // Near misses of the name pattern: something after the extension, a counter of 1, a counter
    // with a leading zero, and a time without its Z. Listing any of them would make the count
    // below more than 13.
    for (const char* other : {"notes.txt", "2027-01-04T14-05-03Z.trijet~", "2027-01-04T14-05-03Z_1.trijet",
                              "2027-01-04T14-05-03Z_02.trijet", "2099-01-04T14-05-03.trijet"}) {
        std::ofstream(sessions + "/" + other) << "not a session\n";
    }
    const std::vector<std::string> kept = keptSessions(sessions);
    ASSERT_EQ(kept.size(), 13u);
    EXPECT_EQ(nameOf(kept[0]), "2027-01-04T14-05-04Z.trijet");
    EXPECT_EQ(nameOf(kept[1]), "2027-01-04T14-05-03Z_12.trijet");
    // As plain text "_10" sorts before "_9", so the counter has to be compared as a number.
    EXPECT_EQ(nameOf(kept[3]), "2027-01-04T14-05-03Z_10.trijet");
    EXPECT_EQ(nameOf(kept[4]), "2027-01-04T14-05-03Z_9.trijet");
    EXPECT_EQ(nameOf(kept[12]), "2027-01-04T14-05-03Z.trijet");
}

TEST(KeptSessions, TwentyOneSessionsLeaveTwentyTheOldestGoneAndThePlayedOneSpared) {
    TempFolder folder;
    const std::string sessions = folder.path + "/sessions";
    std::ofstream(folder.path + "/placeholder");
    for (int i = 0; i < 21; ++i) ASSERT_EQ(newKeptSession(sessions, kJan4th2027 + 60 * i).problem, "");
    std::ofstream(sessions + "/notes.txt") << "mine\n";
    const std::string oldest = keptSessions(sessions).back();
    // With 21 files listed newest first, index 20 is the oldest and index 19 the one that must
    // become the last after pruning.
    const std::string second = keptSessions(sessions)[19];
    pruneKeptSessions(sessions, kKeptSessions);
    const std::vector<std::string> kept = keptSessions(sessions);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_FALSE(std::filesystem::exists(oldest));
    EXPECT_EQ(kept.back(), second);
    EXPECT_EQ(nameOf(kept.front()), keptSessionName(kJan4th2027 + 60 * 20, 1));
    EXPECT_TRUE(std::filesystem::exists(sessions + "/notes.txt")) << "another file is never removed";

    // The one being played stays, by whatever name it was given.
    ASSERT_EQ(newKeptSession(sessions, kJan4th2027 + 60 * 21).problem, "");
    // The spared session is now the oldest of 21, and its path takes a detour through "..", so
    // comparing the paths as text would miss it. Nothing newer is removed in its place: all 21
    // stay until the next call, which spares none.
    pruneKeptSessions(sessions, kKeptSessions, sessions + "/../sessions/" + nameOf(second));
    EXPECT_EQ(keptSessions(sessions).size(), 21u);
    pruneKeptSessions(sessions, kKeptSessions);
    EXPECT_EQ(keptSessions(sessions).size(), 20u);
}

// A plain file stands where a parent folder is needed. The failure comes back as an empty path
// with the reason in problem, so a caller must look before using the path.
TEST(KeptSessions, AFolderThatCannotBeMadeIsOneLine) {
    TempFolder folder;
    std::ofstream(folder.path + "/file") << "not a folder\n";
    const NewSession made = newKeptSession(folder.path + "/file/sessions", kJan4th2027);
    EXPECT_EQ(made.path, "");
    EXPECT_EQ(made.problem, "the session was not kept in '" + folder.path + "/file/sessions': Not a directory");
}

}  // namespace
}  // namespace trijet
