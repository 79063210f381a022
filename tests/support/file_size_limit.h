#pragma once
// A limit on the size of the files this process writes, for as long as it is in scope: a write
// stops there as on a full disk, part of it going in and the rest failing with EFBIG (SIGXFSZ is
// ignored meanwhile, so that it does not end the test).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace trijet::test_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signalBefore_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signalBefore_)(int) = SIG_DFL;
};

}  // namespace trijet::test_support
