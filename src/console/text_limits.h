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

// The most bytes of outside text a message repeats, and the bound that keeps all of it.
inline constexpr std::size_t kShownBytes = 40;
inline constexpr std::size_t kWholeText = std::string_view::npos;

// Outside text as any terminal, message, title or page may show it: a control character (C0,
// DEL) and a byte that is not UTF-8 as \xHH, a C1 control as \uHHHH, a backslash as \\, so that
// nothing in it acts on a terminal and the shown text says exactly what was there. Longer than
// `mostBytes` so shown, it is cut (never inside a character or an escape) and its length said:
// "... (1234 bytes)".
std::string visibleText(std::string_view text, std::size_t mostBytes = kShownBytes);

// A file name or path: escaped the same way, never cut (what is missing is often at its end).
inline std::string visibleName(std::string_view name) { return visibleText(name, kWholeText); }

// Without the blanks at either end: a name out of a fixed-width field ("ASD 24 " is "ASD 24").
std::string_view trimmed(std::string_view text);

}  // namespace trijet
