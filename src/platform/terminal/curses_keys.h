#pragma once
// What ncurses reads from the terminal, as the terminal machine takes it: PC keystrokes, Ctrl-C,
// a resize, F1. For the terminal machine's own files: it needs ncurses.
#include <curses.h>

#include <optional>
#include <vector>

#include "console/pc_keys.h"
#include "platform/terminal/terminal_mapping.h"

namespace trijet {

// One code read from ncurses.
struct Typed {
    enum class Kind {
        Key,     // a PC keystroke, in `key`
        Quit,    // Ctrl-C
        Resize,  // the terminal changed its size
        Help,    // F1: the machine's own key, never a PC keystroke
        Other,   // nothing a PC key gives here
    };
    Kind kind = Kind::Other;
    PcKey key{};
};

class CursesKeys {
public:
    // Names the keypad's sequences in application mode (which keypad_xmit may switch on) with
    // codes: ncurses' own where the terminal description has them, else ours. Once the terminal
    // is open.
    void defineKeypad();

    // The next code typed on the terminal, read through `window` without waiting; nullopt when
    // nothing is there.
    std::optional<Typed> read(WINDOW* window) const;

private:
    struct KeypadCode {
        int code;
        TerminalKey key;
    };
    Typed typed(int code) const;
    std::optional<PcKey> pcKeyFor(int code) const;

    std::vector<KeypadCode> keypad_;
};

}  // namespace trijet
