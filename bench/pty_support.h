#pragma once
// Small pieces shared by the measurements on a pseudo-terminal.
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>

namespace trijet::bench {

inline int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// CPU time (user and system) of this process.
inline int64_t cpuNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ns = [](timeval t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_usec * 1000; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Writes all of `size` bytes unless the descriptor fails.
inline bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A child on an 80x25 pseudo-terminal that reports to the parent through a pipe.
struct ReportingChild {
    pid_t pid = -1;
    int master = -1;  // the terminal the child draws on
    int report = -1;  // the parent's end of the pipe
    bool started() const { return pid > 0; }
};

// Runs `run(reportFd)` in the child; `run` ends the child itself (_exit).
template <class Run>
ReportingChild startReportingChild(Run run) {
    ReportingChild c;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return c;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    c.pid = forkpty(&c.master, nullptr, nullptr, &size);
    if (c.pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return c;
    }
    if (c.pid == 0) {
        close(pipeFds[0]);
        run(pipeFds[1]);
        _exit(0);
    }
    close(pipeFds[1]);
    c.report = pipeFds[0];
    return c;
}

// Reaps the child, killed first unless it reported that it finished, and closes both ends.
inline void finish(ReportingChild& c, bool finished) {
    if (!finished) kill(c.pid, SIGKILL);
    int status = 0;
    waitpid(c.pid, &status, 0);
    close(c.master);
    close(c.report);
}

// Reads on towards a whole record: -1 when the pipe has closed, 0 while the record is partial,
// 1 once `partial` holds a whole one (`have` is then 0 again).
template <class Record>
int readRecord(int fd, Record& partial, std::size_t& have) {
    ssize_t n = read(fd, reinterpret_cast<char*>(&partial) + have, sizeof partial - have);
    if (n <= 0) return -1;
    have += static_cast<std::size_t>(n);
    if (have < sizeof partial) return 0;
    have = 0;
    return 1;
}

}  // namespace trijet::bench
