#pragma once
#include <functional>
#include <iosfwd>

#include "console/console.h"
#include "platform/headless/script.h"

namespace trijet {

// Runs `program` headless: virtual time, keys typed as `script` says, screen dumps and shown
// fields on `out`, script errors on `err`. Returns the exit status (0 at the end of the script,
// 2 on an error).
int runHeadless(Console& con, Script script, std::ostream& out, std::ostream& err,
                const std::function<void()>& program);

// The same, reading the script from `in` first.
int runHeadless(Console& con, std::istream& script, std::ostream& out, std::ostream& err,
                const std::function<void()>& program);

}  // namespace trijet
