/*
 * Turns terminal bytes and named keys into PC keystrokes, and attribute bytes into cell looks,
 * keeping no state.
 */
#include "platform/terminal/terminal_mapping.h"

#include <array>

namespace trijet {
namespace {

// Indexed by TerminalKey. The keypad's slash types the slash.
constexpr std::array<PcKey, 27> kNamedKeys = {{
    kKeyUp,   kKeyDown,  kKeyLeft,  kKeyRight, kKeyHome,    kKeyEnd,       kKeyPgUp,
    kKeyPgDn, kKeyIns,   kKeyDel,   kKeyEnter, kKeyBackspace, kKeyPad5,
    kKeyPadMinus, kKeyPadPlus, kKeyPadStar, {'/', 53},
    functionKey(1), functionKey(2), functionKey(3), functionKey(4), functionKey(5),
    functionKey(6), functionKey(7), functionKey(8), functionKey(9), functionKey(10),
}};

// Checks the size only: the entries must follow the enum's order, since the key's value is the
// index.
static_assert(kNamedKeys.size() == static_cast<std::size_t>(TerminalKey::F10) + 1, "one PC key per named key");

}  // namespace

std::optional<PcKey> pcKeyForTerminalByte(int byte) {
    if (byte == '\n' || byte == '\r') return kKeyEnter;
    if (byte == 127 || byte == '\b') return kKeyBackspace;
    // Tested before the cast, which could turn a byte such as 200 into a negative char.
    if (byte < 0 || byte > 127) return std::nullopt;
    return pcKeyForCharacter(static_cast<char>(byte));
}

PcKey pcKeyForTerminalKey(TerminalKey key) { return kNamedKeys[static_cast<std::size_t>(key)]; }

CellLook cellLookFor(uint8_t attribute) {
    // The bold bit is left out: 0x08 compares 0 with 0, so it is invisible as well as bold, while
    // 0x70 is only reversed.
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
