#pragma once
// How the page turns the browser's key events into PC keystrokes. Free of Emscripten, so that it
// is tested natively.
#include <optional>
#include <string_view>

#include "console/pc_keys.h"

namespace trijet {

// The PC keystroke for a KeyboardEvent's `key` value ("a", "7", " ", "ArrowUp", "Enter", "F1",
// ...); nullopt for keys no PC key gives here, which the page leaves to the browser. Minus and
// plus are the keypad's, as on the terminal.
std::optional<PcKey> pcKeyForBrowserKey(std::string_view key);

// F1 asks for the key card; it never reaches the keyboard buffer.
inline constexpr std::string_view kKeyCardKey = "F1";

}  // namespace trijet
