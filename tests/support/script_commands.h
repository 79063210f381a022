#pragma once
// Every command of a script at once, for tests that look at them side by side.
#include <istream>
#include <utility>
#include <vector>

#include "core/script_format.h"

namespace trijet::test_support {

inline std::vector<ScriptCommand> scriptCommands(std::istream& in, const ScriptLimits& limits = {}) {
    Script script = Script::read(in, limits);
    std::vector<ScriptCommand> commands;
    while (auto command = script.next()) commands.push_back(std::move(*command));
    return commands;
}

}  // namespace trijet::test_support
