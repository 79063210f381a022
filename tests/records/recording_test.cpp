#include "records/recording.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "console/stream_sink.h"
#include "platform/headless/headless_machine.h"
#include "platform/terminal/terminal_machine.h"
#include "support/run_with_outputs.h"
#include "support/fake_machine.h"
#include "support/pty_child.h"

namespace trijet {
namespace {

std::string bufferBytes(const KeyboardBuffer& keys) {
    std::string text;
    for (int a = KeyboardBuffer::kFirstAddress; a <= KeyboardBuffer::kLastAddress; ++a) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", keys.readBufferByte(a));
        text += hex;
    }
    return text;
}

// A program that makes every kind of machine call: a title, a clock read, a menu that polls for
// 'a', another clock read, a prompt that waits for two keys, and a flight whose even frames take
// what is pending and whose third frame beeps; q taken in flight starts the program again. After
// each call it notes the call and every byte of the keyboard buffer.
void toyProgram(Console& con, const FlightWatchers& watchers, std::vector<std::string>& trace) {
    auto note = [&](const std::string& what) { trace.push_back(what + bufferBytes(con.keyboard)); };
    for (;;) {
        con.machine->wait(3000);
        note("title");
        note("clock " + std::to_string(con.machine->secondsOfDay()));
        for (;;) {
            const std::string key = readKey(con);
            note("menu " + key);
            if (key == "a") break;
        }
        con.machine->wait(100);
        note("pause");
        note("clock " + std::to_string(con.machine->secondsOfDay()));
        for (int typed = 0; typed < 2; ++typed) note("entry " + nextKey(con));

        watchers.flightStarted();
        bool restart = false;
        for (int16_t f = 1; !restart; ++f) {
            watchers.framePacing(f);
            con.machine->wait(f % 5 == 0 ? 950 : 1900);
            note("frame " + std::to_string(f));
            if (f == 3) {
                con.machine->tone();
                note("tone");
            }
            if (f % 2 != 0) continue;
            while (con.keyboard.keyboardPending()) {
                const std::string key = readKey(con);
                note("taken " + key);
                if (key == "q") restart = true;
            }
        }
        watchers.flightEnded(std::nullopt);
    }
}

// The terminal as the recorder meets it: keys arrive during the calls the schedule names, and a
// wait for a key blocks until the next batch comes, however far off. Ctrl-C at call `quitAt`.
class ScheduledTerminal : public Machine {
public:
    ScheduledTerminal(KeyboardBuffer& keys, std::map<int, std::string> batches, std::deque<int> seconds, int quitAt)
        : keys_(keys), batches_(std::move(batches)), seconds_(std::move(seconds)), quitAt_(quitAt) {}

    void wait(long) override { arrive(false); }
    void poll() override { arrive(false); }
    void waitForKey() override { arrive(true); }
    void tone() override { arrive(false); }
    int secondsOfDay() override {
        const int s = seconds_.front();
        if (seconds_.size() > 1) seconds_.pop_front();
        return s;
    }

private:
    void arrive(bool untilKey) {
        if (++call_ == quitAt_) throw QuitProgram{0};
        auto batch = batches_.find(call_);
        if (batch == batches_.end() && untilKey) batch = batches_.upper_bound(call_);
        if (batch == batches_.end()) return;
        for (char c : batch->second) {
            const PcKey k = c == '^' ? kKeyUp : *pcKeyForCharacter(c);
            keys_.appendKey(k.character, k.scanCode);
        }
        batches_.erase(batch);
    }

    KeyboardBuffer& keys_;
    std::map<int, std::string> batches_;  // call number: keys ('^' is Up)
    std::deque<int> seconds_;
    int quitAt_;
    int call_ = 0;
};

TEST(RecordingMachine, ARecordedTerminalRunReplaysCallForCall) {
    std::vector<std::string> recorded;
    std::string recording;
    {
        Console con;
        // x comes during the title and y at the menu's first poll, while x is pending; a at
        // the menu's fourth poll; 4 and 2 at the prompt. In the flight, t Up
        // come in frame 2's pacing, 1 and Up while frame 2 takes them; q x during frame 3's tone.
        // The second start reads another clock; its flight has p Up in frame 3 and r Up while
        // frame 4 takes them, and Ctrl-C comes at the poll after.
        ScheduledTerminal terminal(con.keyboard,
                                   {{1, "x"}, {2, "y"}, {5, "a"}, {7, "4"}, {8, "2"}, {10, "t^"}, {11, "1"},
                                    {12, "^"}, {16, "qx"}, {21, "a"}, {23, "5"}, {24, "6"}, {27, "p^"},
                                    {30, "r^"}},
                                   {59, 0, 17}, 33);
        RecordingMachine recorder(terminal, con.keyboard, [&](std::string_view line) {
            recording.append(line).append("\n");
        });
        con.machine = &recorder;
        try {
            toyProgram(con, FlightWatchers().with(recorder), recorded);
        } catch (const QuitProgram&) {
        }
    }
    ASSERT_EQ(recorded.back().substr(0, 7), "taken r");  // the run went where the schedule says

    std::vector<std::string> replayed;
    Console con;
    FlightWatchers watchers;
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(con, watchers, recording, streamSink(out), streamSink(err),
                          [&] { toyProgram(con, watchers, replayed); }),
              0)
        << err.str();
    EXPECT_EQ(replayed, recorded) << recording;

    // What the recording had to say for that.
    std::istringstream lines(recording);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[1], "clock 59");  // read after the title, written before its key
    EXPECT_EQ(all[2], "wait 3000");
    EXPECT_EQ(all[3], "type x");
    for (const char* line : {"press y", "clock 0", "type t Up", "press 1", "press Up", "frame 3", "type q x",
                             "clock 17", "type p Up", "frame 4", "press r Up"}) {
        EXPECT_TRUE(std::find(all.begin(), all.end(), line) != all.end()) << line << " in\n" << recording;
    }
    EXPECT_EQ(all.back(), "# The run ended here: a dump on the next line shows its last screen.");
}

// Calls the schedule's terminal after telling `before` which call it is about to make.
class CallCounting : public Machine {
public:
    CallCounting(Machine& inner, std::function<void(int)> before) : inner_(inner), before_(std::move(before)) {}
    void wait(long passes) override { next([&] { inner_.wait(passes); }); }
    void poll() override { next([&] { inner_.poll(); }); }
    void waitForKey() override { next([&] { inner_.waitForKey(); }); }
    void tone() override { next([&] { inner_.tone(); }); }
    int secondsOfDay() override { return inner_.secondsOfDay(); }

private:
    template <class Call>
    void next(Call call) {
        before_(++call_);
        call();
    }
    Machine& inner_;
    std::function<void(int)> before_;
    int call_ = 0;
};

// The page offers the recording while the program sleeps in a call: what was written so far and
// the ending lines, for any part of that call gone by, replay to the notes made before it, not one
// more or less.
TEST(RecordingMachine, EndingLinesReplayToTheCallUnderWay) {
    struct Case {
        int call;
        long long gone;  // passes of that call gone by
        const char* what;
    };
    const Case cases[] = {
        {1, 0, "the title's wait, just begun"},
        {1, 2000, "the title's wait, part gone"},
        {1, 99999, "the title's wait, past its end"},
        {3, 1, "a poll of the menu"},
        {7, 0, "the prompt waiting for a key"},
        {10, 700, "frame 2's pacing"},
        {13, 418, "frame 3's pacing"},
        {22, 5, "the second start's menu"},
    };
    std::vector<std::string> recorded;
    std::string recording;
    std::vector<std::pair<std::string, size_t>> offered;  // script, notes made before its call
    {
        Console con;
        ScheduledTerminal terminal(con.keyboard,
                                   {{1, "x"}, {2, "y"}, {5, "a"}, {7, "4"}, {8, "2"}, {10, "t^"}, {11, "1"},
                                    {12, "^"}, {16, "qx"}, {21, "a"}, {23, "5"}, {24, "6"}, {27, "p^"},
                                    {30, "r^"}},
                                   {59, 0, 17}, 33);
        RecordingMachine* recorder = nullptr;
        CallCounting counting(terminal, [&](int call) {
            for (const Case& c : cases) {
                if (c.call != call) continue;
                std::string script = recording;
                for (const std::string& line : recorder->endingLines(c.gone)) script.append(line).append("\n");
                offered.emplace_back(script, recorded.size());
            }
        });
        RecordingMachine machine(counting, con.keyboard, [&](std::string_view line) {
            recording.append(line).append("\n");
        });
        recorder = &machine;
        con.machine = &machine;
        try {
            toyProgram(con, FlightWatchers().with(machine), recorded);
        } catch (const QuitProgram&) {
        }
    }
    ASSERT_EQ(offered.size(), std::size(cases));
    for (size_t i = 0; i < offered.size(); ++i) {
        std::vector<std::string> replayed;
        Console con;
        FlightWatchers watchers;
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(con, watchers, offered[i].first, streamSink(out), streamSink(err),
                              [&] { toyProgram(con, watchers, replayed); }),
                  0)
            << err.str();
        const std::vector<std::string> expected(recorded.begin(), recorded.begin() + offered[i].second);
        EXPECT_EQ(replayed, expected) << cases[i].what << ":\n" << offered[i].first;
    }
}

TEST(RecordingMachine, LongWaitsAreSplitIntoLinesAScriptTakes) {
    Console con;
    std::string recording;
    std::istringstream text("clock 42\nwait 1000000000\nwait 1000000000\nwait 500\ntype a\nwait 2000000\n");
    // Beyond the waits' total a script may ask for: read with room for it.
    Script script = Script::read(text, ScriptLimits{.waitPasses = 3 * kLongestScriptWait});
    std::ostringstream err;
    FlightWatchers watchers;
    const int status = runHeadless(con, watchers, std::move(script), TextSink{}, streamSink(err), [&] {
        RecordingMachine recorder(*con.machine, con.keyboard, [&](std::string_view line) {
            recording.append(line).append("\n");
        });
        con.machine = &recorder;
        con.machine->wait(1);
        con.machine->secondsOfDay();
        for (;;) con.machine->wait(1000000);
    });
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(recording,
              "# A run of trijet, recorded: trijet --script FILE plays it again.\n"
              "clock 42\n"
              "wait 1000000000\nwait 1000000000\nwait 1000001\ntype a\n"
              "wait 2000000\n# The run ended here: a dump on the next line shows its last screen.\n");
}

// Frames of 0.1 s that read a key every fourth frame, with a clock read at the start and a
// prompt that waits for a key in the ninth frame.
void pacedProgram(Console& con, const std::function<void(const std::string&)>& note) {
    note("clock " + std::to_string(con.machine->secondsOfDay()) + bufferBytes(con.keyboard));
    for (int frame = 1;; ++frame) {
        con.machine->wait(190);
        note("frame" + bufferBytes(con.keyboard));
        if (frame % 4 == 0) note("read " + readKey(con) + bufferBytes(con.keyboard));
        if (frame == 9) note("entry " + nextKey(con) + bufferBytes(con.keyboard));
    }
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The terminal machine on a pseudo-terminal, recorded as keys come in real time: the recording
// is on the disk as the keys arrive, and replayed headless it brings every key into the buffer
// at the same call of the program.
TEST(RecordingMachine, RecordsTheTerminalAsKeysArriveForAnExactReplay) {
    using namespace std::chrono_literals;
    const std::string recording = ::testing::TempDir() + "recording_machine_pty.script";
    const std::string trace = recording + ".trace";
    test_support::PtyChild child([&] {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        Console con;
        TerminalMachine terminal(con.screen, con.keyboard);
        if (!terminal.open().empty()) return 3;
        RecordFile file(recording);
        std::ofstream notes(trace);
        RecordingMachine recorder(terminal, con.keyboard, [&](std::string_view line) { file.writeLine(line); });
        con.machine = &recorder;
        try {
            pacedProgram(con, [&](const std::string& line) { notes << line << std::endl; });
        } catch (const QuitProgram& quit) {
            terminal.close();
            return quit.status;
        }
        return 4;
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.readUntil("\x1b[?1049h"));  // the terminal taken over
    child.readFor(250ms);
    child.type("ab");
    child.readFor(150ms);
    child.type("\x1bOA");  // Up, in the keypad mode the machine sets
    child.readFor(900ms);   // past the prompt, which waits
    child.type("7");
    child.readFor(300ms);
    child.type("c");
    child.readFor(300ms);
    const std::vector<std::string> soFar = linesOf(recording);
    EXPECT_TRUE(std::any_of(soFar.begin(), soFar.end(), [](const std::string& line) {
        return line.starts_with("type ") && line.find(" 7") != std::string::npos;
    })) << "written as it came";
    ASSERT_TRUE(child.type("\x03"));
    ASSERT_EQ(child.exitStatus(), 0);

    const std::vector<std::string> recorded = linesOf(trace);
    std::ifstream script(recording);
    std::ostringstream out, err;
    std::vector<std::string> replayed;
    Console con;
    FlightWatchers watchers;
    EXPECT_EQ(runHeadless(con, watchers, Script::read(script), streamSink(out), streamSink(err),
                          [&] { pacedProgram(con, [&](const std::string& line) { replayed.push_back(line); }); }),
              0)
        << err.str();
    ASSERT_GT(recorded.size(), 12u);
    EXPECT_EQ(replayed, recorded);
    std::remove(recording.c_str());
    std::remove(trace.c_str());
}

TEST(RunRecorded, GivesBackTheMachineAndTheWatchersHoweverTheProgramEnds) {
    Console con;
    test_support::FakeMachine fake(con);
    FlightWatchers watchers;
    const FlightWatchers before = watchers;
    RecordFile file("/dev/null");
    EXPECT_THROW(runRecorded(con, watchers, file,
                             [&] {
                                 con.machine->wait(5);
                                 EXPECT_FALSE(watchers == before);
                                 throw std::runtime_error("not a quit");
                             }),
                 std::runtime_error);
    EXPECT_EQ(con.machine, &fake);
    EXPECT_TRUE(watchers == before);
    EXPECT_EQ(fake.passesWaited, 5);
}

TEST(RecordFile, IsRefusedWhenItCannotBeOpenedAndEmptiedOnlyWhenWritten) {
    const std::string folder = ::testing::TempDir() + "record_file_test";
    ::mkdir(folder.c_str(), 0700);
    EXPECT_EQ(RecordFile(folder).openProblem(), "trijet: cannot record to '" + folder + "': Is a directory");
    EXPECT_EQ(RecordFile(folder + "/no/such").openProblem(),
              "trijet: cannot record to '" + folder + "/no/such': No such file or directory");

    const std::string path = folder + "/run.script";
    std::ofstream(path) << "an earlier recording\n";
    auto contents = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        RecordFile file(path);
        EXPECT_EQ(file.openProblem(), "");
    }
    EXPECT_EQ(contents(), "an earlier recording\n") << "a run that never started keeps it";
    {
        RecordFile file(path);
        file.writeLine("clock 3");
        EXPECT_EQ(contents(), "clock 3\n") << "on the disk at once";
        file.writeLine("type a");
        EXPECT_EQ(file.writeProblem(), "");
    }
    EXPECT_EQ(contents(), "clock 3\ntype a\n");
    std::remove(path.c_str());

    RecordFile full("/dev/full");
    ASSERT_EQ(full.openProblem(), "");
    full.writeLine("clock 3");
    EXPECT_EQ(full.writeProblem(), "trijet: the recording '/dev/full' is incomplete: No space left on device");
    ::rmdir(folder.c_str());
}

// A replay's seek rewinds the recording: the text stays whole until the run again writes its
// first line, which starts it afresh.
TEST(RecordInMemory, HoldsTheLinesAndARewindEmptiesItAtTheNextLine) {
    RecordInMemory record;
    record.writeLine("clock 3");
    record.writeLine("type a");
    EXPECT_EQ(record.text(), "clock 3\ntype a\n");
    record.rewind();
    EXPECT_EQ(record.text(), "clock 3\ntype a\n");
    record.writeLine("clock 4");
    EXPECT_EQ(record.text(), "clock 4\n");
    record.writeLine("");
    EXPECT_EQ(record.text(), "clock 4\n\n");
}

}  // namespace
}  // namespace trijet
