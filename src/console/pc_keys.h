#pragma once
// What a PC keyboard puts into the buffer for a key: (character code, scan code of set 1).
#include <cstdint>
#include <optional>
#include <string_view>

namespace trijet {

struct PcKey {
    uint8_t character;
    uint8_t scanCode;

    bool operator==(const PcKey&) const = default;
};

// The keys the program, the machines and the script format name: those without a character are
// code 0 with their scan code.
inline constexpr PcKey kKeyUp{0, 72};
inline constexpr PcKey kKeyDown{0, 80};
inline constexpr PcKey kKeyLeft{0, 75};
inline constexpr PcKey kKeyRight{0, 77};
inline constexpr PcKey kKeyHome{0, 71};
inline constexpr PcKey kKeyEnd{0, 79};
inline constexpr PcKey kKeyPgUp{0, 73};
inline constexpr PcKey kKeyPgDn{0, 81};
inline constexpr PcKey kKeyIns{0, 82};
inline constexpr PcKey kKeyDel{0, 83};
inline constexpr PcKey kKeyPad5{0, 76};
inline constexpr PcKey kKeyPadStar{'*', 55};
inline constexpr PcKey kKeyPadMinus{'-', 74};  // what '-' types
inline constexpr PcKey kKeyPadPlus{'+', 78};   // what '+' types
inline constexpr PcKey kKeyEnter{13, 28};
inline constexpr PcKey kKeyBackspace{8, 14};
inline constexpr PcKey kKeySpace{32, 57};
inline constexpr PcKey kKeyTab{'\t', 15};
inline constexpr PcKey kKeyEsc{27, 1};
inline constexpr PcKey kKeyQuote{'"', 40};
// F1 to F10.
constexpr PcKey functionKey(int n) { return PcKey{0, static_cast<uint8_t>(58 + n)}; }

// The key that types this ASCII character (US layout); nullopt for characters no key gives.
// Minus and plus are taken as the keypad's keys, which the cockpit knows.
std::optional<PcKey> pcKeyForCharacter(char c);

// Script and reference-card names: "Up", "Enter", "Space", ... and single letters or digits.
std::optional<PcKey> pcKeyForName(std::string_view name);

// The name of a named key ("Up", "Pad*", "F10"); "" for any other key.
std::string_view pcKeyName(PcKey key);

}  // namespace trijet
