#pragma once
// The script of a headless run: one command per line, '#' starts a comment.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc_keys.h"
#include "console/script_limits.h"

namespace trijet {

struct ScriptCommand {
    enum class Kind { Clock, Type, Press, Wait, Frame, Dump, Show };
    Kind kind = Kind::Dump;
    int line = 0;
    long number = 0;                  // clock seconds, passes to wait, frame number
    std::vector<PcKey> keys;          // for type and press
    std::vector<std::size_t> fields;  // for show: indices into stateFields()
};

struct ScriptError {
    int line;
    std::string what;
};

// What a script may hold: a longer one is far more likely a wrong file than a flight.
struct ScriptLimits {
    std::size_t lineBytes = 64 * 1024;
    std::size_t scriptBytes = 256 * 1024 * 1024;
};

// A script read whole and checked; its commands are parsed again one by one as the run reaches
// them, so that a long script costs no more memory than its text.
class Script {
public:
    // Reads to the end of `in`; throws ScriptError for the first line that is wrong or beyond
    // the limits. Exceptions of `in`'s stream buffer (a read error) pass through.
    static Script read(std::istream& in, const ScriptLimits& limits = {});

    // The next command; nullopt at the end of the script.
    std::optional<ScriptCommand> next();

private:
    std::string text_;
    std::size_t at_ = 0;
    int line_ = 0;
};

}  // namespace trijet
