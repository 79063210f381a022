#pragma once
// A run written down as a script that trijet --script plays again to the very same screens: the
// clock seconds the program read, then every key with the moment it reached the buffer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/output_file.h"
#include "cycle/flight_watcher.h"

namespace trijet {

// Wraps the machine that runs the program (the terminal, or the headless machine of a script),
// for the moments keys arrive, and watches the flight, for its frames. Hands each line of the
// recording to `writeLine` (without its newline) the moment it is known, so that a run cut short
// keeps what came before. The recording starts with the clock seconds of the program's first
// read (at start-up); keys typed before it wait for it.
//
// The program looks at the keyboard only between machine calls, so a key is placed by the call
// it arrived in. Time is kept in counted passes, as the headless machine keeps it: a wait its
// length, a poll and a wait for a key a poll's worth, a tone its 418 passes. Keys that arrived
// during the call that ends at pass T are written after `wait` lines that reach T (after a
// `frame` line first when the flight has gone on to a new frame since the last line): the
// headless machine then puts them into the buffer during the same call. They are written as
// `type` when nothing was pending as the call began, which is the moment `type` waits for, and
// as `press` otherwise.
class RecordingMachine final : public Machine, public FlightWatcher {
public:
    using LineWriter = std::function<void(std::string_view line)>;

    RecordingMachine(Machine& inner, const KeyboardBuffer& keyboard, LineWriter writeLine);

    void wait(long passes) override;
    void poll() override;
    void waitForKey() override;
    void showCursor(bool visible) override;
    void tone() override;
    int secondsOfDay() override;

    void flightStarted() override;
    void framePacing(int16_t frame) override;
    void flightEnded(std::optional<Outcome> outcome) override;

    // The lines that would end the run now, the run going on: asked between the machine's
    // calls (the page's download), `gone` passes into the call under way. The moment is kept
    // inside that call (past its start, at most its end), where a replay stops on its screen.
    std::vector<std::string> endingLines(long long gone) const;
    // The flights started so far in this run: the number of the one flown, or last flown.
    int flights() const { return flights_; }

private:
    template <class Call>
    void forward(long passes, Call call);
    void recordKeys(uint8_t tailBefore, bool pendingBefore);
    void recordEnd(long long moment);
    void emit(std::string line);
    void releaseHeld();
    // Writes what places the next line at `moment`: a frame line and waits.
    void placeAt(long long moment);

    Machine& inner_;
    const KeyboardBuffer& keyboard_;
    LineWriter writeLine_;

    long long now_ = 0;        // counted passes since the start
    long long callEnd_ = 0;    // where the machine call under way ends
    long long lineMoment_ = 0;  // where the lines so far have brought the script
    std::vector<std::string> held_;  // lines before the first clock read
    bool clockWritten_ = false;
    int clock_ = 0;
    bool ended_ = false;

    int flights_ = 0;  // flights started so far; the one in the air when inFlight_
    bool inFlight_ = false;
    int16_t frame_ = 0;            // the frame whose pacing came last
    long long pacingMoment_ = 0;   // when that pacing began
    int lineFlight_ = 0;           // the flight of the last line placed, 0 outside a flight
    int16_t lineFrame_ = 0;        // and its frame
};

// The file a recording goes to. Opened before the program starts, so that a name that cannot be
// written is refused at once; emptied only when the first line is written. A FIFO with no
// reader tells `waiting` and waits for one.
class RecordFile {
public:
    explicit RecordFile(const std::string& path, const WaitingForReader& waiting = {});
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // "" when open; otherwise one line saying why not.
    const std::string& openProblem() const { return openProblem_; }
    // Writes the line and its newline straight to the file: nothing waits in a buffer.
    void writeLine(std::string_view line);
    // The next line starts the file again, emptied: for a run that starts again from the beginning
    // (a replay's seek). A pipe or a terminal just goes on.
    void rewind();
    // Closes the file; a close that fails is told by writeProblem() as a failed write is.
    void close();
    // "" when every line was written; otherwise one line saying what went wrong first.
    const std::string& writeProblem() const { return writeProblem_; }

private:
    int fd_ = -1;
    bool emptied_ = false;
    std::string name_;
    std::string openProblem_;
    std::string writeProblem_;
};

// A recording kept in memory, for a program with no files (the page): the same lines a RecordFile
// would hold, in one string.
class RecordInMemory {
public:
    void writeLine(std::string_view line);
    // The next line starts the text again, emptied, as RecordFile::rewind.
    void rewind() { rewound_ = true; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool rewound_ = false;
};

}  // namespace trijet
