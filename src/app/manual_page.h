#pragma once
// The manual page, trijet(6), in roff: written at build time from the same option table and key
// card as --help, so the installed page cannot drift from the program.
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace trijet {

struct ScriptCommandRow {
    std::string_view command;  // "clock S": the word, then what follows it
    std::string_view meaning;
};

// The commands of a --script file.
std::span<const ScriptCommandRow> scriptCommandTable();

// Plain text as roff input: backslashes and minus signs escaped, a leading '.' or '\'' kept
// from being read as a request, every non-ASCII character as its \[uXXXX] glyph.
std::string roffText(std::string_view text);

void printManualPage(std::ostream& out);

}  // namespace trijet
