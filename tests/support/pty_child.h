#pragma once
// A function run in a child process on a pseudo-terminal, for the tests and the benchmarks of the
// terminal machine and of the program: the parent types on that terminal, reads what the child
// sends to it and, through a pipe, the records the child reports.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/write_all.h"

namespace trijet::test_support {

// In the child: sends one record of plain data through the report pipe; false when the pipe
// failed.
template <class Record>
bool sendReport(int reportFd, const Record& record) {
    return writeAll(reportFd, std::string_view(reinterpret_cast<const char*>(&record), sizeof record)) == 0;
}

class PtyChild {
public:
    using Clock = std::chrono::steady_clock;

    // `child` runs in the child on a terminal of `rows` x `columns`, its return value the child's
    // exit status. The second form is given the writing end of the report pipe (closed on exec).
    explicit PtyChild(const std::function<int()>& child, unsigned short rows = 25, unsigned short columns = 80)
        : PtyChild([&child](int) { return child(); }, rows, columns) {}

    explicit PtyChild(const std::function<int(int reportFd)>& child, unsigned short rows = 25,
                      unsigned short columns = 80) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        winsize size{};
        size.ws_row = rows;
        size.ws_col = columns;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            close(pipeFds[0]);
            _exit(child(pipeFds[1]));
        }
        close(pipeFds[1]);
        if (pid_ < 0) {
            close(pipeFds[0]);
            return;
        }
        report_ = pipeFds[0];
    }

    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (report_ >= 0) close(report_);
    }

    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0 && report_ >= 0; }
    pid_t pid() const { return pid_; }
    // For a parent that polls these itself; readSome() and readReport() then read them.
    int master() const { return master_; }
    int report() const { return report_; }

    // Types `bytes` on the terminal; false when not all of them could be written.
    bool type(std::string_view bytes) { return writeAll(master_, bytes) == 0; }

    // Gives the terminal a new size, as a window resized by the user; the child gets SIGWINCH.
    void resize(unsigned short rows, unsigned short columns) {
        winsize size{};
        size.ws_row = rows;
        size.ws_col = columns;
        ioctl(master_, TIOCSWINSZ, &size);
    }

    // Everything the child has sent to the terminal so far, as taken in.
    const std::string& shown() const { return output_; }

    // Takes in what the child sent, waiting up to `wait` for something: the bytes taken in, 0 when
    // nothing came, -1 when the child's side of the terminal has closed.
    long readSome(Clock::duration wait = {}) {
        pollfd fd{master_, POLLIN, 0};
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        if (poll(&fd, 1, static_cast<int>(ms)) <= 0) return 0;
        if (!(fd.revents & POLLIN)) return -1;
        char buffer[65536];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return -1;
        output_.append(buffer, static_cast<std::size_t>(n));
        return n;
    }

    // Takes in what the child sends for `duration` (less once its side has closed); returns all
    // it has sent so far.
    const std::string& readFor(Clock::duration duration) {
        const auto end = Clock::now() + duration;
        for (auto now = Clock::now(); now < end; now = Clock::now()) {
            if (readSome(end - now) < 0) break;
        }
        return output_;
    }

    // Reads until the child has sent `text` after its first `from` bytes (true), or for `limit`
    // at most.
    bool readUntil(std::string_view text, Clock::duration limit = std::chrono::seconds(10), std::size_t from = 0) {
        const auto end = Clock::now() + limit;
        for (;;) {
            if (output_.size() > from && output_.find(text, from) != std::string::npos) return true;
            const auto now = Clock::now();
            if (now >= end || readSome(std::min<Clock::duration>(end - now, std::chrono::milliseconds(50))) < 0) {
                return output_.size() > from && output_.find(text, from) != std::string::npos;
            }
        }
    }

    // One read towards the next record of the report pipe, for when it is readable: -1 once the
    // pipe has closed, 0 while the record is partial, 1 when `record` has been filled.
    template <class Record>
    int readReport(Record& record) {
        char buffer[sizeof(Record)];
        const ssize_t n = ::read(report_, buffer, sizeof(Record) - partial_.size());
        if (n <= 0) return -1;
        partial_.append(buffer, static_cast<std::size_t>(n));
        if (partial_.size() < sizeof(Record)) return 0;
        std::memcpy(&record, partial_.data(), sizeof record);
        partial_.clear();
        return 1;
    }

    // Waits up to `limit` for the next record, taking in what the child sends to the terminal
    // meanwhile; false when none came.
    template <class Record>
    bool nextReport(Record& record, Clock::duration limit = std::chrono::seconds(10)) {
        const auto giveUp = Clock::now() + limit;
        while (Clock::now() < giveUp) {
            pollfd fds[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
            if (poll(fds, 2, 100) <= 0) continue;
            if (fds[1].revents & POLLIN) readSome();
            if (!(fds[0].revents & (POLLIN | POLLHUP))) continue;
            const int got = readReport(record);
            if (got != 0) return got > 0;
        }
        return false;
    }

    // Waits up to ten seconds for the child to end, taking in what it sends meanwhile: its wait
    // status (as waitpid gives it), nullopt when it has not ended. `usage`: what it used.
    std::optional<int> waitStatus(rusage* usage = nullptr) {
        if (pid_ <= 0) return std::nullopt;
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (!reaped_) {
            // Gone from the terminal, perhaps not yet from the process table.
            if (readSome(std::chrono::milliseconds(10)) < 0) usleep(10'000);
            int status = 0;
            if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) {
                reaped_ = true;
                status_ = status;
                while (readSome() > 0) {
                }
            } else if (Clock::now() >= giveUp) {
                return std::nullopt;
            }
        }
        if (usage != nullptr) *usage = usage_;
        return status_;
    }

    // Its exit status once it has ended; -1 when it did not exit (a signal ended it, or it runs
    // on after ten seconds).
    int exitStatus() {
        const std::optional<int> status = waitStatus();
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    int report_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    rusage usage_{};
    std::string output_;
    std::string partial_;  // of the record being read
};

}  // namespace trijet::test_support
