#pragma once
// A function run in a child process on a pseudo-terminal of 80x25, for tests of the terminal
// machine: the parent types on that terminal and reads what the child sends to it.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>

namespace trijet::test_support {

class PtyChild {
public:
    using Clock = std::chrono::steady_clock;

    // `child` runs in the child, its return value the child's exit status.
    explicit PtyChild(const std::function<int()>& child) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) _exit(child());
    }

    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }

    bool type(const std::string& bytes) {
        return write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    // Takes in what the child sends for `duration`; returns all it has sent so far.
    const std::string& readFor(Clock::duration duration) {
        const auto end = Clock::now() + duration;
        for (auto now = Clock::now(); now < end; now = Clock::now()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left) + 1) <= 0) continue;
            if (!(fd.revents & POLLIN)) break;  // the child has gone
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        return output_;
    }

    // Reads until the child has sent `text` (true), or for `limit` at most.
    bool readUntil(const std::string& text, Clock::duration limit = std::chrono::seconds(10)) {
        const auto end = Clock::now() + limit;
        while (output_.find(text) == std::string::npos && Clock::now() < end) {
            readFor(std::chrono::milliseconds(20));
        }
        return output_.find(text) != std::string::npos;
    }

    // Waits up to ten seconds for the child to end, reading what it sends meanwhile; its exit
    // status, or -1.
    int exitStatus() {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!reaped_ && Clock::now() < end) {
            readFor(std::chrono::milliseconds(100));
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else {
                usleep(10'000);  // gone from the terminal, not yet from the process table
            }
        }
        return reaped_ ? status_ : -1;
    }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    std::string output_;
};

}  // namespace trijet::test_support
