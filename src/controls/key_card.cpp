/*
 * Holds the key card as constant tables and renders it as plain text. Each section in kSections
 * points at its own array of rows, and their order there is the order of the card everywhere.
 * keyCard hands out the table itself for other layouts, while keyCardText builds the full text
 * through keyLine. Both layouts take the keys of a row from keyText, so a change there shows in
 * both.
 */
#include "controls/key_card.h"

#include <array>
#include <string>

namespace trijet {
namespace {

// Counts the characters before the effect, the indent of two included.
constexpr std::size_t kEffectColumn = 24;

// Every text is short enough for a column of the card shown in flight.
constexpr std::array kBeforeFlight{
    KeyRow{"S", "", "take the runway the arrow points at", "runway menu"},
    KeyRow{"digits . -", "Enter", "payload and fuel load in tons", "flight preparation"},
    KeyRow{"Backspace", "", "correct the entry", "flight preparation"},
    KeyRow{"any key", "", "leave the preparation screen for the cockpit", ""},
};
// A row with no keys continues the one above it; keyLine then pads with blanks alone, so its text
// lines up under the effect.
constexpr std::array kTyping{
    KeyRow{"letter", "arrow or digit", "a command: typed together, in either order", ""},
    KeyRow{"", "", "one pair a second; other keys are thrown away", ""},
};
// The N1 effect is exactly 28 characters, the full width of the flight card's left column; a
// longer one would lose its end there.
constexpr std::array kEngines{
    KeyRow{"1 2 3", "Up", "start that engine", ""},
    KeyRow{"1 2 3", "Down", "shut that engine down", ""},
    KeyRow{"T", "Up Down", "N1 10 % up, down (25 to 110)", ""},
    KeyRow{"E", "Down", "idle reverse", "on the ground"},
    KeyRow{"E", "Up", "idle forward thrust", ""},
    KeyRow{"M", "Down", "dump 5 t fuel", "above 15 t"},
};
constexpr std::array kControls{
    KeyRow{"P", "Up Down", "pitch 2.5 deg", "above 80 kt"},
    KeyRow{"R", "Right Left", "bank 5 deg, to 25", "airborne"},
    KeyRow{"N", "Right Left", "steer 0.5 deg, to 6", "nose on the ground"},
    KeyRow{"B", "Down Up", "wheel brakes on, off", ""},
    KeyRow{"A", "Down Up", "air brakes out, in", ""},
    KeyRow{"Space", "", "after a pair: 1/5 step", ""},
};
// With this section the left column of the flight card is filled to row 23 of 24. Two more lines
// here or in the two sections before it would push this one to the right, where its 7 lines and
// the 20 already there exceed the 23 rows, and the last lines would be lost.
constexpr std::array kConfiguration{
    KeyRow{"S", "Down Up", "slats a step out, in", ""},
    KeyRow{"F", "Down", "flaps a step out", "slats out, IAS below 270 - 10 x flaps"},
    KeyRow{"F", "Up", "flaps a step in", ""},
    KeyRow{"G", "Up Down", "gear up, down: 12 s travel", ""},
};
constexpr std::array kRadios{
    KeyRow{"V U W", "0-9", "VOR station, long-range map", ""},
    KeyRow{"", "", "V Dutch, U English, W Belgian", ""},
    KeyRow{"", "", "1-5 VOR 1, 6-9 and 0 VOR 2", ""},
    KeyRow{"", "", "with Space: short-range map", ""},
    KeyRow{"L X Y", "0-9", "ADF beacon", ""},
};
constexpr std::array kApproach{
    KeyRow{"I", "Up Down", "ILS display on, off", ""},
    KeyRow{"D", "0-6", "landing runway", "airborne"},
    KeyRow{"", "", "0-2 ASD 24, 19R, 27  3 RTD 24", ""},
    KeyRow{"", "", "4 MST 22  5 LHR 10R  6 LGW 08", ""},
    KeyRow{"K", "0", "de-crab", "ILS on, below 20 ft"},
};
constexpr std::array kTime{
    KeyRow{"Z", "Up Down", "fast, normal time", ""},
    KeyRow{"C", "Down", "hold: time stops", ""},
    KeyRow{"Enter", "", "end the hold", ""},
    KeyRow{"Q", "arrow", "restart (also Q with a digit)", ""},
};
// The trailing true marks a row that the flight card skips for a page; keyCardText prints it
// regardless.
constexpr std::array kAnyTime{
    KeyRow{"F1", "", "this card, time stopped", ""},
    KeyRow{"Ctrl-C", "", "quit", "", true},
};

// The spans refer to the arrays above without copying them. All of these are constants of static
// lifetime, so the span from keyCard stays valid for the whole run.
constexpr std::array kSections{
    KeySection{"Before the flight", kBeforeFlight, false},
    KeySection{"Typing a command", kTyping, false},
    KeySection{"Engines and thrust", kEngines, true},
    KeySection{"Flight controls", kControls, true},
    KeySection{"Configuration", kConfiguration, true},
    KeySection{"Radios", kRadios, true},
    KeySection{"Approach", kApproach, true},
    KeySection{"Time and restart", kTime, true},
    KeySection{"At any time", kAnyTime, true},
};

// "first second" padded to one column, then the effect and its condition in brackets: one line
// a row, as the manual page has one paragraph a row.
std::string keyLine(const KeyRow& row) {
    std::string line = "  " + keyText(row);
    // "1 2 3 Up" makes 10 characters with the indent and gets 14 blanks. Keys that reach the
    // column or pass it still get one, and the test also keeps the unsigned subtraction from
    // wrapping.
    line.append(line.size() < kEffectColumn ? kEffectColumn - line.size() : 1, ' ');
    line.append(row.effect);
    if (!row.condition.empty()) line.append(" (").append(row.condition).append(")");
    return line;
}

}  // namespace

std::span<const KeySection> keyCard() { return kSections; }

// The words must stay separated by single spaces: the flight card splits this text at them to find
// the arrow names.
std::string keyText(const KeyRow& row) {
    std::string keys(row.first);
    if (!row.second.empty()) keys.append(" ").append(row.second);
    return keys;
}

std::string keyCardText() {
    std::string out;
    // Goes through every section, whatever its onFlightCard says.
    for (const KeySection& section : kSections) {
        out.append("\n").append(section.title).append("\n");
        for (const KeyRow& row : section.rows) out.append(keyLine(row)).append("\n");
    }
    return out;
}

}  // namespace trijet
