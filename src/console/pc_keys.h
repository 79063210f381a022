#pragma once
// What a PC keyboard puts into the buffer for a key: (character code, scan code of set 1).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trijet {

struct PcKey {
    uint8_t character;
    uint8_t scanCode;
};

// Keys without a character: code 0 with their scan code.
inline constexpr PcKey kKeyUp{0, 72};
inline constexpr PcKey kKeyDown{0, 80};
inline constexpr PcKey kKeyLeft{0, 75};
inline constexpr PcKey kKeyRight{0, 77};
inline constexpr PcKey kKeyPgUp{0, 73};
inline constexpr PcKey kKeyEnd{0, 79};
inline constexpr PcKey kKeyPad5{0, 76};
inline constexpr PcKey kKeyEnter{13, 28};
inline constexpr PcKey kKeyBackspace{8, 14};
inline constexpr PcKey kKeySpace{32, 57};

// The key that types this ASCII character (US layout); nullopt for characters no key gives.
// Minus and plus are taken as the keypad's keys, which the cockpit knows.
std::optional<PcKey> pcKeyForCharacter(char c);

// Script and reference-card names: "Up", "Enter", "Space", ... and single letters or digits.
std::optional<PcKey> pcKeyForName(std::string_view name);

// The word of a script's type line that gives exactly this key: its name, the letter or digit,
// or the character in double quotes; "" for a key that no word gives.
std::string scriptWordForKey(PcKey key);

}  // namespace trijet
