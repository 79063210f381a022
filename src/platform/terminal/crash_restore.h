#pragma once
// A crash (a fault, an abort, std::terminate) gives the terminal back before the process ends as
// it would have ended anyway. A signal handler may do little: everything it needs is prepared
// while the terminal is taken over, and it only writes and sets the terminal's modes.
#include <termios.h>

#include <string_view>

namespace trijet {

// From now on a crash sends `reset` to standard output (the codes that end the screen as trijet
// uses it) and gives the terminal of `fd` its `modes` back (none when null), then takes the
// signal's own action: the exit status, and a core dump where one is made, stay as they were.
// Holds at most 512 bytes of codes.
void armCrashRestore(int fd, const termios* modes, std::string_view reset);
// The crash's handlers as they were before.
void disarmCrashRestore();

}  // namespace trijet
