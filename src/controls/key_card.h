#pragma once
// The key reference card: one table that --help prints, the in-flight help shows and the manual
// page is made from, so the three cannot drift apart.
#include <span>
#include <string>
#include <string_view>

namespace trijet {

struct KeyRow {
    std::string_view first;      // "T", "1 2 3", "S"; "" on a line that goes on the row before
    std::string_view second;     // "Up", "Down", "0-9", "" when a single key
    std::string_view effect;     // what it does
    std::string_view condition;  // when it works, "" when always
    bool terminalOnly = false;   // a key only a terminal has (the page cannot honour Ctrl-C)
};

struct KeySection {
    std::string_view title;  // "Before the flight", "Engines and thrust", ...
    std::span<const KeyRow> rows;
    bool onFlightCard;       // also on the card that F1 shows in flight
};

std::span<const KeySection> keyCard();
// The keys of a row as one text: "1 2 3 Up", "V U W digit Space".
std::string keyText(const KeyRow& row);

// The whole card as --help prints it: each section's title, then a line a row.
std::string keyCardText();

}  // namespace trijet
