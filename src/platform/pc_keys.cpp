/*
 * Turns a character or a key's name into a PC keystroke, the character code paired with its scan
 * code. The lookup table is built at compile time, and pcKeyForName falls back on it for single
 * letters and digits.
 */
#include "platform/pc_keys.h"

#include <array>

namespace trijet {
namespace {

// Scan codes of set 1 by ASCII character; 0 = no key.
constexpr std::array<uint8_t, 128> kScanByCharacter = [] {
    std::array<uint8_t, 128> t{};
    // Neighbouring keys have consecutive codes, so a row needs only its first: q is 16, w 17, e
    // 18.
    auto row = [&t](std::string_view chars, uint8_t first) {
        for (char c : chars) t[static_cast<unsigned char>(c)] = first++;
    };
    row("1234567890-=", 2);
    row("!@#$%^&*()_", 2);
    row("qwertyuiop[]", 16);
    row("QWERTYUIOP{}", 16);
    row("asdfghjkl;'`", 30);
    row("ASDFGHJKL:\"~", 30);
    row("zxcvbnm,./", 44);
    row("ZXCVBNM<>?", 44);
    t['\\'] = 43;
    t['|'] = 43;
    t[' '] = 57;
    t['\r'] = 28;
    t['\b'] = 14;
    t['\t'] = 15;
    t[27] = 1;
    // Must come after the rows, since it replaces the 12 that the digit row gave to the minus
    // sign.
    t['-'] = 74;  // keypad minus
    t['+'] = 78;  // keypad plus
    return t;
}();

struct NamedKey {
    std::string_view name;
    PcKey key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Up", kKeyUp},       {"Down", kKeyDown},   {"Left", kKeyLeft},
    {"Right", kKeyRight}, {"PgUp", kKeyPgUp},   {"End", kKeyEnd},
    {"Space", kKeySpace}, {"Enter", kKeyEnter}, {"Backspace", kKeyBackspace},
};

}  // namespace

std::optional<PcKey> pcKeyForCharacter(char c) {
    // Without the cast a byte from 0x80 up could become a negative index; as 128 to 255 it fails
    // the size check.
    auto code = static_cast<unsigned char>(c);
    if (code >= kScanByCharacter.size() || kScanByCharacter[code] == 0) return std::nullopt;
    return PcKey{code, kScanByCharacter[code]};
}

std::optional<PcKey> pcKeyForName(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) return k.key;
    }
    if (name.size() == 1) {
        char c = name[0];
        // Other characters are refused as bare words; a script types them inside a quoted string.
        bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit) return pcKeyForCharacter(c);
    }
    return std::nullopt;
}

}  // namespace trijet
