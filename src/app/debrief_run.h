#pragma once
// trijet --debrief FILE: a recording (or any script) played headless, its dumps and shown fields
// left unprinted, and each flight's debrief printed instead.
#include <iosfwd>

namespace trijet {

// Reads and plays the script at `path` and prints the debrief of every landing and verdict on
// `out`, or one line saying there was none. Returns the exit status: 0, or 2 when the script is
// refused or fails as --script would refuse or fail it (told on `err`).
int debriefRecording(const char* path, std::ostream& out, std::ostream& err);

}  // namespace trijet
