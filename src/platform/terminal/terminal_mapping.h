#pragma once
// How the terminal machine turns what the terminal sends into PC keystrokes (and tells when it
// has gone), and attribute bytes into the looks a terminal can show. Free of ncurses so that it
// can be tested alone.
#include <cstdint>
#include <optional>

#include "console/pc_keys.h"

namespace trijet {

// Keys that the terminal reports as named keys rather than characters.
enum class TerminalKey {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    Enter,
    Backspace,
    KeypadCentre,
    KeypadMinus,
    KeypadPlus,
    KeypadStar,
    KeypadSlash,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
};

// Ctrl-C: quits the program whatever it is doing.
inline constexpr int kQuitCharacter = 3;

// The PC keystroke for a byte typed at the terminal; nullopt for bytes no PC key gives here.
// Enter arrives as 10 or 13 and Backspace as 8 or 127; minus and plus are the keypad's.
std::optional<PcKey> pcKeyForTerminalByte(int byte);

// The PC keystroke for a named key.
PcKey pcKeyForTerminalKey(TerminalKey key);

// Reads that found nothing although the terminal said there was something to read: this many in
// a row, and the terminal has gone (end of file or a read error on it).
inline constexpr int kEmptyReadsWhenGone = 3;

class EmptyReads {
public:
    // After a read that the terminal said would find something: whether it has gone.
    bool goneAfter(bool readSomething) {
        count_ = readSomething ? 0 : count_ + 1;
        return count_ >= kEmptyReadsWhenGone;
    }
    // Woken for something else (a signal): the run is broken.
    void reset() { count_ = 0; }

private:
    int count_ = 0;
};

// What one attribute byte looks like on a terminal.
struct CellLook {
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    bool invisible = false;  // foreground = background: the character is drawn as a blank

    bool operator==(const CellLook&) const = default;
};

// Bit 7 blink, background (bits 6-4) nonzero reverse, bit 3 bold, foreground equal to the
// background invisible.
CellLook cellLookFor(uint8_t attribute);

}  // namespace trijet
