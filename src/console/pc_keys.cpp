#include "console/pc_keys.h"

#include <array>

namespace trijet {
namespace {

// Scan codes of set 1 by ASCII character; 0 = no key.
constexpr std::array<uint8_t, 128> kScanByCharacter = [] {
    std::array<uint8_t, 128> t{};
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
    t['-'] = 74;  // keypad minus
    t['+'] = 78;  // keypad plus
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
    {"Backspace", kKeyBackspace},                 {"Home", {0, 71}},     {"PgDn", {0, 81}},
    {"Ins", {0, 82}},     {"Del", {0, 83}},       {"Pad5", kKeyPad5},    {"Pad*", {'*', 55}},
    {"Tab", {'\t', 15}},  {"Esc", {27, 1}},       {"Quote", {'"', 40}},  {"F1", {0, 59}},
    {"F2", {0, 60}},      {"F3", {0, 61}},        {"F4", {0, 62}},       {"F5", {0, 63}},
    {"F6", {0, 64}},      {"F7", {0, 65}},        {"F8", {0, 66}},       {"F9", {0, 67}},
    {"F10", {0, 68}},
};

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::optional<PcKey> pcKeyForCharacter(char c) {
    auto code = static_cast<unsigned char>(c);
    if (code >= kScanByCharacter.size() || kScanByCharacter[code] == 0) return std::nullopt;
    return PcKey{code, kScanByCharacter[code]};
}

std::optional<PcKey> pcKeyForName(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) return k.key;
    }
    if (name.size() == 1 && isLetterOrDigit(name[0])) return pcKeyForCharacter(name[0]);
    return std::nullopt;
}

std::string scriptWordForKey(PcKey key) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.key.character == key.character && k.key.scanCode == key.scanCode) return std::string(k.name);
    }
    const char c = static_cast<char>(key.character);
    auto typed = pcKeyForCharacter(c);
    if (!typed || typed->scanCode != key.scanCode || key.character < 32 || key.character > 126) return {};
    if (isLetterOrDigit(c)) return std::string(1, c);
    return std::string{'"', c, '"'};
}

}  // namespace trijet
