#pragma once
// Text as the program reads and repeats it: from outside (a script, a file name, an option), or
// a fixed-width field of its own records.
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

// Without the blanks at either end: a name out of a fixed-width field ("ASD 24 " is "ASD 24").
std::string_view trimmed(std::string_view text);

}  // namespace trijet
