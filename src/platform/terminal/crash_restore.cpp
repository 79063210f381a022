#include "platform/terminal/crash_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace trijet {
namespace {

constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct WayBack {
    int fd = -1;
    bool haveModes = false;
    termios modes{};
    std::array<char, 512> reset{};
    std::size_t resetLength = 0;
};
WayBack gWayBack;
volatile sig_atomic_t gArmed = 0;
std::array<struct sigaction, kCrashSignals.size()> gPrevious{};

// A stack of its own, so that a stack that ran out still lets the handler run; used only when
// nothing else (a sanitizer) has set one up.
alignas(16) std::array<char, 64 * 1024> gHandlerStack;
bool gOwnStack = false;

// Only calls that are safe in a signal handler from here on.
void writeOut(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

extern "C" void giveTerminalBack(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (gArmed != 0) {
        gArmed = 0;
        writeOut(gWayBack.reset.data(), gWayBack.resetLength);
        if (gWayBack.haveModes) tcsetattr(gWayBack.fd, TCSADRAIN, &gWayBack.modes);
    }
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        if (kCrashSignals[i] == signal) sigaction(signal, &gPrevious[i], nullptr);
    }
    // A fault happens again as the handler returns, now with its own action; a signal that was
    // sent (kill, abort) is sent again.
    if (info == nullptr || info->si_code <= 0) raise(signal);
    errno = savedErrno;
}

}  // namespace

void armCrashRestore(int fd, const termios* modes, std::string_view reset) {
    disarmCrashRestore();
    gWayBack.fd = fd;
    gWayBack.haveModes = modes != nullptr;
    if (modes) gWayBack.modes = *modes;
    gWayBack.resetLength = std::min(reset.size(), gWayBack.reset.size());
    std::memcpy(gWayBack.reset.data(), reset.data(), gWayBack.resetLength);

    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own{};
        own.ss_sp = gHandlerStack.data();
        own.ss_size = gHandlerStack.size();
        gOwnStack = sigaltstack(&own, nullptr) == 0;
    }
    struct sigaction action {};
    action.sa_sigaction = giveTerminalBack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &action, &gPrevious[i]);
    gArmed = 1;
}

void disarmCrashRestore() {
    if (gArmed == 0) return;
    gArmed = 0;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &gPrevious[i], nullptr);
    if (gOwnStack) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        gOwnStack = false;
    }
}

}  // namespace trijet
