#pragma once
// trijet --debrief FILE: a recording (or any script) played headless, its dumps and shown fields
// left unprinted, and each flight's debrief printed instead.
#include <iosfwd>

namespace trijet {

// Reads and plays the script at `path` and prints the debrief of every landing and verdict on
// `out`, or one line saying there was none; with `cardPath`, writes the card of the last landing
// there as SVG. Returns the exit status: 0, or 2 when the script is refused or fails as --script
// would refuse or fail it, or the card asked for cannot be made or written (told on `err`).
int debriefRecording(const char* path, const char* cardPath, std::ostream& out, std::ostream& err);

}  // namespace trijet
