#pragma once
// The screen as text: the 25 rows of glyphs (UTF-8), the 25 rows of attribute letters, a blank
// line. The headless `dump` command prints it and the page hands it to its tests.
#include <cstdint>
#include <string>

#include "console/text_screen.h"

namespace trijet {

// '.' Normal, 'R' Reverse, 'B' Bright, 'K' BlinkingReverse, '_' invisible, 'L' blinking light;
// '?' for any other attribute.
char attributeLetter(uint8_t attribute);

std::string screenDump(const TextScreen& screen);

}  // namespace trijet
