#include "platform/terminal/terminal_mapping.h"

#include <array>

namespace trijet {
namespace {

// Indexed by TerminalKey.
constexpr std::array<PcKey, 27> kNamedKeys = {{
    kKeyUp,     kKeyDown,    kKeyLeft,   kKeyRight,     {0, 71},   kKeyEnd,    kKeyPgUp,
    {0, 81},    {0, 82},     {0, 83},    kKeyEnter,     kKeyBackspace,         kKeyPad5,
    {'-', 74},  {'+', 78},   {'*', 55},  {'/', 53},
    {0, 59},    {0, 60},     {0, 61},    {0, 62},       {0, 63},   {0, 64},    {0, 65},
    {0, 66},    {0, 67},     {0, 68},
}};

static_assert(kNamedKeys.size() == static_cast<std::size_t>(TerminalKey::F10) + 1, "one PC key per named key");

}  // namespace

std::optional<PcKey> pcKeyForTerminalByte(int byte) {
    if (byte == '\n' || byte == '\r') return kKeyEnter;
    if (byte == 127 || byte == '\b') return kKeyBackspace;
    if (byte < 0 || byte > 127) return std::nullopt;
    return pcKeyForCharacter(static_cast<char>(byte));
}

PcKey pcKeyForTerminalKey(TerminalKey key) { return kNamedKeys[static_cast<std::size_t>(key)]; }

CellLook cellLookFor(uint8_t attribute) {
    const int foreground = attribute & 0x07;
    const int background = (attribute >> 4) & 0x07;
    CellLook look;
    look.blink = (attribute & 0x80) != 0;
    look.reverse = background != 0;
    look.bold = (attribute & 0x08) != 0;
    look.invisible = foreground == background;
    return look;
}

}  // namespace trijet
