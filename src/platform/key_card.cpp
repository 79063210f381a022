/*
 * Keeps the command line options and the keys in constant tables and prints them as the usage
 * text. optionTable and keyCard hand the same tables to the manual page, so a row changed here
 * changes both texts.
 */
#include "platform/key_card.h"

#include <array>
#include <string>

namespace trijet {
namespace {

constexpr std::array kOptions{
    OptionRow{"", "fly in this terminal (80x25 or larger)"},
    OptionRow{"--script FILE", "run headless, keys and screen dumps from FILE ('-' for standard input)"},
    OptionRow{"--record FILE", "write the run to FILE as a script that --script plays again to the same screens"},
    OptionRow{"--sound MODE", "the beep: bell (the terminal's, the default), tone (800 Hz through the sound card, "
                              "else the bell) or off"},
    OptionRow{"--help", "this text"},
    OptionRow{"--version", "the version"},
};

constexpr std::array kAnyTime{
    KeyRow{"Ctrl-C", "", "quit", ""},
};
constexpr std::array kBeforeFlight{
    KeyRow{"S", "", "take the runway the arrow points at", "runway menu"},
    KeyRow{"digits . -", "Enter", "payload and fuel load in tons", "flight preparation"},
    KeyRow{"Backspace", "", "correct the entry", "flight preparation"},
    KeyRow{"any key", "", "leave the preparation screen for the cockpit", ""},
};

constexpr std::array kSections{
    KeySection{"At any time", kAnyTime},
    KeySection{"Before the flight", kBeforeFlight},
};

// "first second" padded to one column, then the effect and its condition in brackets.
std::string keyLine(const KeyRow& row) {
    std::string keys(row.first);
    if (!row.second.empty()) keys.append(" ").append(row.second);
    std::string line = "  " + keys;
    // The effect starts after 24 characters: "  digits . - Enter" has 18, so 6 spaces follow. Keys
    // that reach 24 or more still get one space.
    line.append(line.size() < 24 ? 24 - line.size() : 1, ' ');
    line.append(row.effect);
    if (!row.condition.empty()) line.append(" (").append(row.condition).append(")");
    return line;
}

}  // namespace

// The spans point into constants with static storage, so callers may keep them.
std::span<const OptionRow> optionTable() { return kOptions; }
std::span<const KeySection> keyCard() { return kSections; }

void printUsage(std::ostream& out) {
    // This line is written by hand, not built from kOptions, so an option added to the table must
    // be added here too.
    out << "Usage: trijet [--script FILE] [--record FILE] [--sound bell|tone|off], or trijet --help, or trijet --version\n\n";
    for (const OptionRow& o : kOptions) {
        std::string line = "  trijet";
        if (!o.option.empty()) line.append(" ").append(o.option);
        // The same 24-character column as in keyLine: "  trijet --script FILE" has 22 characters
        // and gets 2 spaces.
        line.append(line.size() < 24 ? 24 - line.size() : 1, ' ');
        out << line << o.meaning << "\n";
    }
    for (const KeySection& section : kSections) {
        out << "\n" << section.title << "\n";
        for (const KeyRow& row : section.rows) out << keyLine(row) << "\n";
    }
}

}  // namespace trijet
