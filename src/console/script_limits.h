#pragma once
// What one line of a script may carry: the script reader holds a script to it, and the
// recording, which writes scripts, keeps within it.
#include <cstddef>

#include "console/keyboard_buffer.h"

namespace trijet {

// The passes one `wait` line may ask for; a longer wait takes several lines.
inline constexpr long kLongestScriptWait = 1000000000L;

// The keys one `type` or `press` line may carry: what the keyboard buffer holds.
inline constexpr std::size_t kMostKeysTyped = KeyboardBuffer::kMostPending;

}  // namespace trijet
