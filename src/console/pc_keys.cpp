/*
 * Keys are translated between characters, names and (character, scan code) pairs using two
 * constant tables. A character indexes an array of scan codes built at compile time, while names
 * are searched in a list that also serves the reverse lookup. Letters and digits have no list
 * entry, so a name lookup falls back on the character table for them.
 */
#include "console/pc_keys.h"

#include <array>

namespace trijet {
namespace {

// Scan codes of set 1 by ASCII character; 0 = no key.
constexpr std::array<uint8_t, 128> kScanByCharacter = [] {
    std::array<uint8_t, 128> t{};
    // Neighbouring keys have consecutive codes: from 16, 'q' gets 16, 'w' 17 and 'e' 18.
    auto row = [&t](std::string_view chars, uint8_t first) {
        for (char c : chars) t[static_cast<unsigned char>(c)] = first++;
    };
    row("1234567890-=", 2);
    // Shifted characters share the code of their key, so '!' and '1' are both 2. '*' gets 9 here,
    // unlike "Pad*" with 55.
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
    // Must follow the rows, since the first one gave '-' the code 12.
    t['-'] = kKeyPadMinus.scanCode;
    t['+'] = kKeyPadPlus.scanCode;
    return t;
}();

struct NamedKey {
    std::string_view name;
    PcKey key;
};

// Every key the terminal gives that a letter, a digit or a quoted string cannot name, so that a
// recording can write each key it saw.
constexpr NamedKey kNamedKeys[] = {
    {"Up", kKeyUp},       {"Down", kKeyDown},     {"Left", kKeyLeft},    {"Right", kKeyRight},
    {"PgUp", kKeyPgUp},   {"End", kKeyEnd},       {"Space", kKeySpace},  {"Enter", kKeyEnter},
    {"Backspace", kKeyBackspace},                 {"Home", kKeyHome},    {"PgDn", kKeyPgDn},
    {"Ins", kKeyIns},     {"Del", kKeyDel},       {"Pad5", kKeyPad5},    {"Pad*", kKeyPadStar},
    {"Tab", kKeyTab},     {"Esc", kKeyEsc},       {"Quote", kKeyQuote},  {"F1", functionKey(1)},
    {"F2", functionKey(2)},  {"F3", functionKey(3)},  {"F4", functionKey(4)},  {"F5", functionKey(5)},
    {"F6", functionKey(6)},  {"F7", functionKey(7)},  {"F8", functionKey(8)},  {"F9", functionKey(9)},
    {"F10", functionKey(10)},
};

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::optional<PcKey> pcKeyForCharacter(char c) {
    auto code = static_cast<unsigned char>(c);
    // Bytes from 128 up lie beyond the table and give no key.
    if (code >= kScanByCharacter.size() || kScanByCharacter[code] == 0) return std::nullopt;
    return PcKey{code, kScanByCharacter[code]};
}

std::optional<PcKey> pcKeyForName(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) return k.key;
    }
    // Names are case-sensitive, and other single characters, such as "-", are refused even though
    // they have a key.
    if (name.size() == 1 && isLetterOrDigit(name[0])) return pcKeyForCharacter(name[0]);
    return std::nullopt;
}

std::string_view pcKeyName(PcKey key) {
    for (const NamedKey& k : kNamedKeys) {
        // Both bytes must match: '*' with scan code 9 has no name.
        if (k.key == key) return k.name;
    }
    return {};
}

}  // namespace trijet
