#pragma once
// Code page 437: the character set the cockpit is drawn in.
#include <cstdint>
#include <string_view>

namespace trijet {

// The UTF-8 text of the glyph for `code` (0 is a blank).
std::string_view cp437Glyph(uint8_t code);

// A printable ASCII stand-in for `code`, for terminals that cannot show UTF-8.
char cp437Ascii(uint8_t code);

}  // namespace trijet
