#pragma once
// A recording's script run headless from its start, as a replay runs it again for every seek:
// what it would print goes nowhere, and the error that stops it is kept to tell.
#include <string>

#include "core/script_format.h"
#include "records/replay.h"

namespace trijet {

// Each run of the result leaves in `problem` what the script's error said ("" when none).
RecordingRun headlessRecording(const Script& script, std::string& problem);

}  // namespace trijet
