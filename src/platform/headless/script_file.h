#pragma once
#include <string>

#include "core/script_format.h"
#include "platform/headless/script_link.h"

namespace trijet {

// Why a script named on the command line cannot be read: one line, no trailing newline.
struct ScriptFileError {
    std::string what;
};

// A script read by name, and where its link (if it came in one) asks a replay to start.
struct ScriptRead {
    Script script;
    LinkStart start;
};

// Reads the script at `path` ('-' is standard input), which must be a regular file or a stream
// (a pipe, a terminal, a character device), or the recording of a link (script_link.h), under
// the same limits. Throws ScriptFileError when it is neither, when a read fails or the link is
// wrong; ScriptError for the first line that is wrong.
ScriptRead readScriptFile(const std::string& path, const ScriptLimits& limits = {});

}  // namespace trijet
