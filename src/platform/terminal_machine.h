#pragma once
#include <functional>

#include "display/console.h"

namespace trijet {

// Runs `program` on the terminal: opens it (or says on standard error why it cannot, status 2),
// attaches a terminal machine to `con`, and restores the terminal on every way out. Returns the
// exit status.
int runInTerminal(Console& con, const std::function<void()>& program);

}  // namespace trijet
