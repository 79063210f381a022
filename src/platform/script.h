#pragma once
// The script of a headless run: one command per line, '#' starts a comment.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/pc_keys.h"

namespace trijet {

struct ScriptCommand {
    enum class Kind { Clock, Type, Wait, Frame, Dump };
    Kind kind = Kind::Dump;
    int line = 0;
    long number = 0;            // clock seconds, passes to wait, frame number
    std::vector<PcKey> keys;    // for type
};

struct ScriptError {
    int line;
    std::string what;
};

// Reads the whole script; throws ScriptError for the first line that is wrong.
std::vector<ScriptCommand> readScript(std::istream& in);

}  // namespace trijet
