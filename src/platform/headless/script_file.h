#pragma once
#include <string>

#include "core/script_format.h"

namespace trijet {

// Why a script named on the command line cannot be read: one line, no trailing newline.
struct ScriptFileError {
    std::string what;
};

// Reads the script at `path` ('-' is standard input), which must be a regular file or a stream
// (a pipe, a terminal, a character device). Throws ScriptFileError when it is not, or when a
// read fails; ScriptError for the first line that is wrong.
Script readScriptFile(const std::string& path, const ScriptLimits& limits = {});

}  // namespace trijet
