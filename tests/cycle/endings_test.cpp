/*
 * Runs the endings of a flight on a fake machine and checks the screen at each pause. Each wait()
 * the ending makes becomes a recorded entry with its length, the screen writes since the entry
 * before and a copy of the cells; then a key is typed. The fixture first covers the screen with
 * marks and restarts the write count, so that what a test sees is the ending's own work. Tests
 * pick entries by index, then read the live screen for what remains. The last test reaches the
 * stall endings by way of fly().
 */
#include "cycle/endings.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "core/initialise.h"
#include "cycle/frame.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

// What the screen shows at each pause of an ending, and how many writes led up to it. A key
// is typed during every pause, as an impatient pilot would.
class PauseRecorder : public FakeMachine {
public:
    explicit PauseRecorder(Console& con) : FakeMachine(con), con_(con) {}

    struct Pause {
        // writesBefore is a difference of two screen revisions, so it covers only the stretch
        // since the previous pause.
        long passes;
        uint64_t writesBefore;
        std::array<uint8_t, kCellBytes> cells;
    };

    // The copy is taken before the key is typed. The key is therefore waiting when the ending
    // resumes, and one typed in the last pause stays pending unless the ending empties the buffer
    // after it.
    void wait(long passes) override {
        FakeMachine::wait(passes);
        uint64_t revision = con_.screen.revision();
        pauses.push_back({passes, revision - lastRevision_, con_.screen.cells()});
        lastRevision_ = revision;
        con_.keyboard.appendKey('t', 20);
    }
    // Without this call the first pause would also count the writes that filled the screen
    // beforehand, since lastRevision_ begins at 0.
    void start() { lastRevision_ = con_.screen.revision(); }

    std::vector<Pause> pauses;

private:
    Console& con_;
    uint64_t lastRevision_ = 0;
};

// Rows and columns count from 1. A cell is two bytes, the character at the even offset and its
// attribute right after it.
uint8_t charAt(const std::array<uint8_t, kCellBytes>& cells, int row, int column) {
    return cells[TextScreen::cellOffset(row, column)];
}
uint8_t attrAt(const std::array<uint8_t, kCellBytes>& cells, int row, int column) {
    return cells[TextScreen::cellOffset(row, column) + 1];
}

class EndingTest : public ::testing::Test {
protected:
    EndingTest() {
        // A panel of sorts, so that anything left of it shows.
        for (int row = 1; row <= kRows; ++row) {
            con.screen.setCursor(row, 1);
            con.screen.setColour(row % 2 ? Bright : Normal);
            // Row 25 gets only 79 marks, so its last cell keeps what the console started with.
            con.screen.printText(std::string(row == kRows ? 79 : 80, '#'));
        }
        con.screen.setColour(Normal);
        // Comes after the last write of the panel, so that the count of the first pause starts
        // here.
        recorder.start();
    }

    // Comparing this list with an expected one checks the number, the order and the length of the
    // pauses at once.
    std::vector<long> passes() const {
        std::vector<long> p;
        for (const auto& pause : recorder.pauses) p.push_back(pause.passes);
        return p;
    }

    // Must stay above recorder, which binds to it: members are built in the order they are
    // declared.
    Console con;
    PauseRecorder recorder{con};
};

TEST_F(EndingTest, LandingVerdictsWithTheRetryText) {
    const std::pair<Outcome, std::string> cases[] = {
        {Outcome::ShortOfRunway, "YOU LANDED SHORT OF RUNWAY"}, {Outcome::CrashLanding, "IT WAS A CRASH LANDING !"},
        {Outcome::HeavyLanding, "IT WAS A HEAVY LANDING !"},    {Outcome::SlidOffRunway, "YOU SLID OFF THE RUNWAY"},
        {Outcome::OverranRunway, "YOU OVER-RAN THE RUNWAY !"},  {Outcome::WheelsUp, "YOU LANDED WITH YOUR WHEELS UP !"},
    };
    for (const auto& [outcome, verdict] : cases) {
        // The console and the recorder serve all six cases. Without the clearing, pauses[0] would
        // remain the first case's screen.
        recorder.pauses.clear();
        endFlight(outcome, con);

        const std::string line = verdict + "   -    TRY IT AGAIN";
        // The text starts in column 2. The slid-off line has 23 + 20 = 43 characters and so ends
        // in column 1 + 43 = 44.
        const int last = 1 + static_cast<int>(line.size());
        // Stops the test here if there was no pause, before pauses[0] is read.
        ASSERT_EQ(passes(), std::vector<long>{13000}) << verdict;
        const auto& shown = recorder.pauses[0].cells;
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                // The reverse band covers columns 1 to 79 and is wider than the text: column 1 and
                // the columns behind the text are reverse blanks, while column 80 stays normal.
                const bool band = row == 25 && column <= 79;
                const bool text = row == 25 && column >= 2 && column <= last;
                const char expected = text ? line[static_cast<std::size_t>(column - 2)] : ' ';
                ASSERT_EQ(charAt(shown, row, column), static_cast<uint8_t>(expected)) << row << "," << column;
                ASSERT_EQ(attrAt(shown, row, column), band ? kReverse : kNormal) << row << "," << column;
            }
        }
        EXPECT_EQ(con.screen.colour(), kNormal);
        EXPECT_FALSE(con.keyboard.keyboardPending()) << "a key typed during the ending survived";
    }
    // The text is still there after the pause. This line runs to column 53, so reading up to
    // column 44 cuts it after TRY.
    EXPECT_EQ(screenText(con.screen, 25, 2, 44), "YOU LANDED WITH YOUR WHEELS UP !   -    TRY");
}

TEST_F(EndingTest, SlidOffFillsColumnsTwoTo44) {
    endFlight(Outcome::SlidOffRunway, con);
    EXPECT_EQ(screenText(con.screen, 25, 2, 44), "YOU SLID OFF THE RUNWAY   -    TRY IT AGAIN");
    EXPECT_EQ(screenText(con.screen, 25, 45, 79), std::string(35, ' '));
}

TEST_F(EndingTest, StallShowsItsVerdictAloneThenTheCrash) {
    endFlight(Outcome::HighSpeedStall, con);
    // Both entries are read below, so fewer than two must end the test.
    ASSERT_GE(recorder.pauses.size(), 2u);

    const auto& verdict = recorder.pauses[0];
    EXPECT_EQ(verdict.passes, 13000);
    // Built from the recorded cells, because the live screen has by now gone through the crash as
    // well.
    std::string row25;
    for (int column = 1; column <= 80; ++column) row25 += static_cast<char>(charAt(verdict.cells, 25, column));
    EXPECT_EQ(row25, " YOU ARE IN AN IRRECOVERABLE HIGH SPEED STALL !" + std::string(33, ' '));
    EXPECT_EQ(attrAt(verdict.cells, 25, 2), kReverse);
    // This cell held a mark from the fixture, so a blank shows that the screen was cleared before
    // the verdict.
    EXPECT_EQ(charAt(verdict.cells, 12, 40), ' ');

    // Then the whole screen turns light, the verdict's line included.
    const auto& light = recorder.pauses[1];
    EXPECT_EQ(light.passes, 13000);
    for (int offset = 0; offset < kCellBytes; offset += 2) {
        ASSERT_EQ(light.cells[static_cast<std::size_t>(offset)], ' ');
        ASSERT_EQ(light.cells[static_cast<std::size_t>(offset) + 1], kReverse);
    }

    // After a crash the retry text stands alone from column 1 of row 1, not behind a verdict in
    // row 25.
    EXPECT_EQ(screenText(con.screen, 1, 1, 20), "   -    TRY IT AGAIN");
    EXPECT_EQ(screenText(con.screen, 25, 1, 80), std::string(80, ' '));
    EXPECT_FALSE(con.keyboard.keyboardPending());
}

TEST_F(EndingTest, LowSpeedStallVerdict) {
    endFlight(Outcome::LowSpeedStall, con);
    ASSERT_FALSE(recorder.pauses.empty());
    std::string shown;
    // LOW is a letter shorter than HIGH, so the 45 characters end in column 46 and column 47 must
    // be blank.
    for (int column = 2; column <= 47; ++column) shown += static_cast<char>(charAt(recorder.pauses[0].cells, 25, column));
    EXPECT_EQ(shown, "YOU ARE IN AN IRRECOVERABLE LOW SPEED STALL ! ");
}

// Only the two ends and the length of each run are compared. Ring 1 going down the right side:
// from 319 to 3999 in steps of 160, one row each, is 3680 / 160 + 1 = 24 offsets.
TEST(CrashRings, RunsOfTheFirstSecondAndLastRings) {
    struct Run {
        int first, last, count;
    };
    struct Case {
        int ring;
        Run top, right, bottom, left;
    };
    // Top and right and left runs step over attribute bytes; the bottom run takes every byte
    // and begins on the right run's last offset.
    const Case cases[] = {
        {1, {1, 159, 80}, {319, 3999, 24}, {3999, 3841, 159}, {3841, 1, 25}},
        {2, {163, 317, 78}, {477, 3837, 22}, {3837, 3681, 157}, {3683, 163, 23}},
        {12, {1783, 1907, 63}, {2057, 2217, 2}, {2217, 2081, 137}, {2103, 1783, 3}},
    };
    // The four runs lie one behind the other in the list, and `at` is the index where the current
    // one begins.
    for (const Case& c : cases) {
        const std::vector<int> offsets = crashRingOffsets(c.ring);
        std::size_t at = 0;
        for (const Run& run : {c.top, c.right, c.bottom, c.left}) {
            // Guards the two reads below, which would go past the end of a list that is too short.
            ASSERT_LE(at + static_cast<std::size_t>(run.count), offsets.size()) << c.ring;
            EXPECT_EQ(offsets[at], run.first) << "ring " << c.ring << " run from " << run.first;
            EXPECT_EQ(offsets[at + static_cast<std::size_t>(run.count) - 1], run.last)
                << "ring " << c.ring << " run from " << run.first;
            at += static_cast<std::size_t>(run.count);
        }
        // Nothing may follow the left run.
        EXPECT_EQ(at, offsets.size()) << c.ring;
    }

    std::size_t writes = 0;
    for (int k = 1; k <= 12; ++k) writes += crashRingOffsets(k).size();
    // The same sum reappears below as the length of the closing rings.
    EXPECT_EQ(writes, 2958u);
}

// Indexes into the pauses: 0 is the light screen, 1 to 12 the rings, 13 the centre row and 14 to
// 16 the glyph.
TEST_F(EndingTest, CrashAnimationClosesRingByRingThenShowsTheGlyph) {
    playCrashAnimation(con);

    // The light screen, twelve rings and the centre row, each shown as it closes, then the
    // glyph's three states.
    std::vector<long> expected{13000};
    for (int k = 1; k <= 12; ++k) expected.push_back(static_cast<long>(crashRingOffsets(k).size()));
    // The centre row takes 56 passes, one for each cell from column 13 to 68; the other three
    // belong to the glyph.
    expected.insert(expected.end(), {56, 50, 100, 3500});
    ASSERT_EQ(passes(), expected);
    const auto& p = recorder.pauses;

    // Every ring's writes happen before its pause; together about a second and a half.
    long closeIn = 0;
    for (int k = 1; k <= 13; ++k) {
        // One pass is waited for each write, so a ring with fewer offsets closes faster.
        EXPECT_EQ(p[static_cast<std::size_t>(k)].writesBefore, static_cast<uint64_t>(p[static_cast<std::size_t>(k)].passes));
        closeIn += p[static_cast<std::size_t>(k)].passes;
    }
    EXPECT_EQ(closeIn, 2958 + 56);
    // With 3014 passes in all, the tolerance admits a rate from about 1884 to 2152 passes a
    // second.
    EXPECT_NEAR(closeIn / static_cast<double>(kPassesPerSecond), 1.5, 0.1);

    // After the first ring: its frame is dark, the bottom row's characters are gone but for
    // column 1's (the run stops on its attribute), the rest is still light.
    const auto& ring1 = p[1].cells;
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(attrAt(ring1, 1, column), 0) << column;
        EXPECT_EQ(charAt(ring1, 25, column), column == 1 ? ' ' : 0) << column;
    }
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(attrAt(ring1, row, 1), 0) << row;
        EXPECT_EQ(attrAt(ring1, row, 80), 0) << row;
    }
    // The first cell inside the frame is untouched, and the corner below keeps its blank because
    // the top run writes attributes only.
    EXPECT_EQ(attrAt(ring1, 2, 2), kReverse);
    EXPECT_EQ(charAt(ring1, 1, 1), ' ');

    // After twelve rings only the middle of row 13 is light; after the centre row nothing is.
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Twelve rings take twelve columns from either side, which leaves 13 to 80 - 12 = 68.
            const bool middle = row == 13 && column >= 13 && column <= 68;
            ASSERT_EQ(attrAt(p[12].cells, row, column), middle ? kReverse : 0) << row << "," << column;
            ASSERT_EQ(attrAt(p[13].cells, row, column), 0) << row << "," << column;
        }
    }

    // The glyph alone at row 13, column 41: 8, then 7, then blinking.
    const std::pair<uint8_t, uint8_t> glyph[] = {{8, kNormal}, {7, kNormal}, {7, 130}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& cells = p[14 + i].cells;
        EXPECT_EQ(charAt(cells, 13, 41), glyph[i].first) << i;
        EXPECT_EQ(attrAt(cells, 13, 41), glyph[i].second) << i;
        // Counts the cells that are not a normal blank; zero means the dark attributes of the
        // rings are gone too.
        int others = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                if (row == 13 && column == 41) continue;
                others += charAt(cells, row, column) != ' ' || attrAt(cells, row, column) != kNormal;
            }
        }
        EXPECT_EQ(others, 0) << i;
    }

    // Finally the retry text at the top, in normal video.
    EXPECT_EQ(screenText(con.screen, 1, 1, 21), "   -    TRY IT AGAIN ");
    // Column 9 holds the T of TRY, after eight characters of spaces and dash.
    EXPECT_EQ(con.screen.attributeAt(1, 9), kNormal);
    EXPECT_EQ(screenText(con.screen, 13, 41, 41), " ");
}

// The animation alone makes 17 pauses. An impact has no verdict pause before them, and the ending
// adds one of 13000 for the retry text.
TEST_F(EndingTest, GroundImpactGoesStraightToTheLightScreen) {
    endFlight(Outcome::GroundImpact, con);
    ASSERT_EQ(recorder.pauses.size(), 18u);  // light, 13 closings, 3 glyphs, the last pause
    for (int offset = 0; offset < kCellBytes; offset += 2) {
        ASSERT_EQ(recorder.pauses[0].cells[static_cast<std::size_t>(offset)], ' ');
        ASSERT_EQ(recorder.pauses[0].cells[static_cast<std::size_t>(offset) + 1], kReverse);
    }
    EXPECT_EQ(recorder.pauses.back().passes, 13000);
    EXPECT_EQ(screenText(con.screen, 1, 1, 20), "   -    TRY IT AGAIN");
    EXPECT_EQ(screenText(con.screen, 25, 1, 80), std::string(80, ' '));
    EXPECT_FALSE(con.keyboard.keyboardPending());
}

// The outcome stays empty if flightEnded() is not called, and an empty one equals no expected
// outcome.
struct EndingNoted : FlightWatcher {
    std::optional<Outcome> outcome;
    void flightEnded(std::optional<Outcome> o) override { outcome = o; }
};

// The stalls end their frame early; the ending is shown all the same.
TEST_F(EndingTest, StallsEndTheFlightThroughTheEnding) {
    struct Case {
        const char* what;
        float mach;
        float pitch;
        Outcome outcome;
    };
    // Each case breaks one limit and keeps the other value moderate, so the outcome tells which
    // check ended the flight.
    const Case cases[] = {
        {"beyond the Mach limit", 0.97f, 2.0f, Outcome::HighSpeedStall},
        {"nose 40 degrees up", 0.5f, 40.0f, Outcome::LowSpeedStall},
    };
    for (const Case& c : cases) {
        FlightState s{};
        // Goes before the assignments, so that they have the last word, and before the weight,
        // which is worked out from grossMass.
        initialiseConstants(s);
        s.altitudeM = 1000.0f;
        s.altitudeFt = 3278.7f;
        s.velocityNorth = 160.0f;
        s.horizontalSpeed = 160.0f;
        s.airspeedSquared = 160.0f * 160.0f;
        s.weight = s.grossMass * FlightState::gravity;
        s.machNumber = c.mach;
        s.liftCoefficient = 0.3f;
        s.pitchAngle = c.pitch;
        recorder.pauses.clear();

        // Made anew for each case, so that the outcome of the first cannot pass for the second's.
        EndingNoted noted;
        fly(s, con, FlightWatchers().with(noted));
        EXPECT_EQ(noted.outcome, c.outcome) << c.what;
        // The count starts at 0, so 1 means the flight ended in its first frame.
        EXPECT_EQ(s.elapsedFrames, 1) << c.what;
        EXPECT_EQ(screenText(con.screen, 1, 1, 20), "   -    TRY IT AGAIN") << c.what;
        EXPECT_EQ(recorder.pauses.back().passes, 13000) << c.what;
        EXPECT_FALSE(con.keyboard.keyboardPending()) << c.what;
    }
}

}  // namespace
}  // namespace trijet
