/*
 * Records a run as a script while passing each call on to the real machine. Time is counted in
 * passes: forward advances now_ by what a call is worth, compares the keyboard buffer before and
 * after, and writes new keys at their moment, which placeAt reaches by frame and wait lines. Lines
 * are held back until the first clock reading, which must stand ahead of them. RecordFile and
 * RecordInMemory take the finished lines.
 */
#include "records/recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "console/text_limits.h"
#include "console/write_all.h"
#include "core/script_format.h"

namespace trijet {
namespace {

std::string quotedName(const std::string& path) {
    std::string name = "'";
    name.append(visibleName(path)).append("'");
    return name;
}

}  // namespace

RecordingMachine::RecordingMachine(Machine& inner, const KeyboardBuffer& keyboard, LineWriter writeLine)
    : inner_(inner), keyboard_(keyboard), writeLine_(std::move(writeLine)) {
    writeLine_(commentLine("A run of trijet, recorded: trijet --script FILE plays it again."));
}

template <class Call>
void RecordingMachine::forward(long passes, Call call) {
    // Both are read before the call, since the call itself may add keys.
    const bool pendingBefore = keyboard_.keyboardPending();
    const uint8_t tailBefore = keyboard_.tail();
    const long long end = now_ + std::max(passes, 0L);
    // Set before the call so that endingLines, asked during it, knows how far the time may run. A
    // negative count of passes adds nothing.
    callEnd_ = end;
    try {
        call();
    } catch (const QuitProgram&) {
        recordEnd(end);
        throw;
    }
    now_ = end;
    recordKeys(tailBefore, pendingBefore);
}

void RecordingMachine::wait(long passes) {
    forward(passes, [&] { inner_.wait(passes); });
}

void RecordingMachine::poll() {
    forward(kPassesPerPoll, [&] { inner_.poll(); });
}

// However long the terminal waited for the key, a script gets it from its first poll.
void RecordingMachine::waitForKey() {
    forward(kPassesPerPoll, [&] { inner_.waitForKey(); });
}

void RecordingMachine::showCursor(bool visible) { inner_.showCursor(visible); }

void RecordingMachine::tone() {
    forward(kPassesPerTone, [&] { inner_.tone(); });
}

int RecordingMachine::secondsOfDay() {
    const int seconds = inner_.secondsOfDay();
    // The clock goes into the script only when it differs from the last reading written.
    if (clockWritten_ && seconds == clock_) return seconds;
    clock_ = seconds;
    if (clockWritten_) {
        placeAt(now_);
        emit(clockLine(seconds));
        return seconds;
    }
    // No read comes before the first, so it stands at the head of the script, before the keys
    // of the title that waited for it.
    clockWritten_ = true;
    writeLine_(clockLine(seconds));
    releaseHeld();
    return seconds;
}

void RecordingMachine::emit(std::string line) {
    if (clockWritten_) {
        writeLine_(line);
    } else {
        held_.push_back(std::move(line));
    }
}

void RecordingMachine::releaseHeld() {
    for (const std::string& line : held_) writeLine_(line);
    held_.clear();
}

void RecordingMachine::flightStarted() {
    ++flights_;
    inFlight_ = true;
    frame_ = 0;
}

void RecordingMachine::framePacing(int16_t frame) {
    frame_ = frame;
    pacingMoment_ = now_;
}

void RecordingMachine::flightEnded(std::optional<Outcome> /*outcome*/) { inFlight_ = false; }

// The keys between the tail before the call and the tail after it are those the call put in:
// the program does not touch the buffer during a call, and a full buffer takes no more.
void RecordingMachine::recordKeys(uint8_t tailBefore, bool pendingBefore) {
    // An unmoved tail means no new keys, so no line is written and the time stays owed to the next
    // one.
    if (keyboard_.tail() == tailBefore) return;
    const KeyLines lines = keyLines(pendingBefore, keyboard_.keysSince(tailBefore));
    placeAt(now_);
    if (!lines.keys.empty()) emit(lines.keys);
    if (!lines.unnamed.empty()) emit(lines.unnamed);
}

// Runs once. It also releases the held lines, which would otherwise be lost in a run that never
// read the clock.
void RecordingMachine::recordEnd(long long moment) {
    if (ended_) return;
    ended_ = true;
    placeAt(moment);
    emit(commentLine("The run ended here: a dump on the next line shows its last screen."));
    releaseHeld();
}

// Works on a copy whose writer fills a list, so asking for the ending leaves the real recording as
// it was. With now_ 100 and callEnd_ 130, a `gone` of 0 gives moment 101 and one of 50 gives 130.
std::vector<std::string> RecordingMachine::endingLines(long long gone) const {
    std::vector<std::string> lines;
    RecordingMachine ending(*this);
    ending.writeLine_ = [&lines](std::string_view line) { lines.emplace_back(line); };
    ending.recordEnd(std::clamp(now_ + gone, std::min(now_ + 1, callEnd_), callEnd_));
    return lines;
}

// Within a flight a later frame is named first and only the rest is waited for: paced at 500, a
// moment of 512 needs waits for 12 passes. The first line placed in a flight has no frame line, as
// lineFlight_ does not match yet, and is reached by waits alone.
void RecordingMachine::placeAt(long long moment) {
    if (inFlight_ && lineFlight_ == flights_ && frame_ > lineFrame_) {
        emit(frameLine(frame_));
        lineMoment_ = pacingMoment_;
    }
    for (std::string& line : waitLines(moment - lineMoment_)) emit(std::move(line));
    lineMoment_ = std::max(lineMoment_, moment);
    lineFlight_ = inFlight_ ? flights_ : 0;
    lineFrame_ = inFlight_ ? frame_ : 0;
}

RecordFile::RecordFile(const std::string& path, const WaitingForReader& waiting) : name_(quotedName(path)) {
    // Not emptied yet: a program that cannot start leaves an earlier recording as it was.
    fd_ = openForWriting(path, O_CREAT | O_CLOEXEC | O_NOCTTY, waiting);
    struct stat status {};
    if (fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        // Set after the close, which could change errno.
        errno = EISDIR;
    }
    if (fd_ < 0) openProblem_ = "trijet: cannot record to " + name_ + ": " + std::strerror(errno);
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Only a regular file can start over; anything else goes on from where it is. The old content
// stays until the next line is written.
void RecordFile::rewind() {
    if (fd_ < 0 || !emptied_) return;
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return;
    emptied_ = false;
    ::lseek(fd_, 0, SEEK_SET);
}

void RecordFile::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the same descriptor again.
    fd_ = -1;
    // Some file systems tell a failed write only at the close.
    if (::close(fd) != 0 && writeProblem_.empty()) {
        writeProblem_ = "trijet: the recording " + name_ + " is incomplete: " + std::strerror(errno);
    }
}

void RecordFile::writeLine(std::string_view line) {
    // After the first problem nothing more is written, so the recording has no gap in its middle
    // and the first message is the one kept.
    if (fd_ < 0 || !writeProblem_.empty()) return;
    if (!emptied_) {
        emptied_ = true;
        struct stat status {};
        if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(fd_, 0) != 0) {
            writeProblem_ = "trijet: the recording " + name_ + " could not be emptied: " + std::strerror(errno);
            return;
        }
    }
    std::string text(line);
    text += '\n';
    if (const int error = writeAll(fd_, text)) {
        writeProblem_ = "trijet: the recording " + name_ + " is incomplete: " + std::strerror(error);
    }
}

void RecordInMemory::writeLine(std::string_view line) {
    // The old text goes only when a new line arrives, and the exchange makes that happen once per
    // rewind.
    if (std::exchange(rewound_, false)) text_.clear();
    text_.append(line).append(1, '\n');
}

}  // namespace trijet
