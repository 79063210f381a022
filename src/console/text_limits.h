#pragma once
// Text from outside (a script, a file name, an option) as the program reads and repeats it.
#include <cstddef>
#include <string>
#include <string_view>

namespace trijet {

// The length of the UTF-8 sequence at the start of `text` and its code point; 0 when the bytes
// there are not UTF-8 (overlong forms and surrogates included).
std::size_t decodeUtf8(std::string_view text, char32_t& codePoint);

// Input repeated in a message: cut to a few dozen bytes, never inside a character, with "..."
// when cut.
std::string shortened(std::string_view text);

}  // namespace trijet
