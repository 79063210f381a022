/*
 * Turns the codes that ncurses reads into PC keystrokes or events for the terminal machine.
 * defineKeypad must run first, once ncurses is open, to fill keypad_ with the codes of the
 * keypad's escape sequences. After that read fetches a code, typed sorts out quit, resize and
 * help, and pcKeyFor looks up the rest.
 */
#include "platform/terminal/curses_keys.h"

namespace trijet {
namespace {

// Key codes of our own for the keypad sequences that the terminal description does not name.
constexpr int kOwnKeyBase = KEY_MAX + 1;

struct NamedCursesKey {
    int code;
    TerminalKey key;
};

constexpr NamedCursesKey kCursesKeys[] = {
    {KEY_UP, TerminalKey::Up},         {KEY_DOWN, TerminalKey::Down},
    {KEY_LEFT, TerminalKey::Left},     {KEY_RIGHT, TerminalKey::Right},
    {KEY_HOME, TerminalKey::Home},     {KEY_END, TerminalKey::End},
    {KEY_PPAGE, TerminalKey::PageUp},  {KEY_NPAGE, TerminalKey::PageDown},
    {KEY_IC, TerminalKey::Insert},     {KEY_DC, TerminalKey::Delete},
    {KEY_ENTER, TerminalKey::Enter},   {KEY_BACKSPACE, TerminalKey::Backspace},
    {KEY_A1, TerminalKey::Home},       {KEY_A3, TerminalKey::PageUp},
    {KEY_B2, TerminalKey::KeypadCentre}, {KEY_C1, TerminalKey::End},
    {KEY_C3, TerminalKey::PageDown},   {KEY_F(1), TerminalKey::F1},
    {KEY_F(2), TerminalKey::F2},       {KEY_F(3), TerminalKey::F3},
    {KEY_F(4), TerminalKey::F4},       {KEY_F(5), TerminalKey::F5},
    {KEY_F(6), TerminalKey::F6},       {KEY_F(7), TerminalKey::F7},
    {KEY_F(8), TerminalKey::F8},       {KEY_F(9), TerminalKey::F9},
    {KEY_F(10), TerminalKey::F10},
};

// The keypad as a PC keypad with NumLock off: the digits are the cursor keys.
struct KeypadSequence {
    const char* sequence;
    TerminalKey key;
};

// In application mode the keypad sends ESC O and a letter, with p to y for the digits 0 to 9. So
// q, the digit 1, is End.
constexpr KeypadSequence kKeypadSequences[] = {
    {"\033Op", TerminalKey::Insert},   {"\033Oq", TerminalKey::End},
    {"\033Or", TerminalKey::Down},     {"\033Os", TerminalKey::PageDown},
    {"\033Ot", TerminalKey::Left},     {"\033Ou", TerminalKey::KeypadCentre},
    {"\033Ov", TerminalKey::Right},    {"\033Ow", TerminalKey::Home},
    {"\033Ox", TerminalKey::Up},       {"\033Oy", TerminalKey::PageUp},
    {"\033On", TerminalKey::Delete},   {"\033OM", TerminalKey::Enter},
    {"\033Ok", TerminalKey::KeypadPlus}, {"\033Om", TerminalKey::KeypadMinus},
    {"\033Oj", TerminalKey::KeypadStar}, {"\033Oo", TerminalKey::KeypadSlash},
};

}  // namespace

void CursesKeys::defineKeypad() {
    // Makes a repeated call harmless: the list is built anew, and key_defined then finds the codes
    // defined before.
    keypad_.clear();
    int ownCode = kOwnKeyBase;
    for (const auto& k : kKeypadSequences) {
        int code = key_defined(k.sequence);
        // Zero means that the sequence is not bound yet. An own code is used up only when
        // define_key accepts it.
        if (code == 0 && define_key(k.sequence, ownCode) == OK) code = ownCode++;
        // key_defined is negative when the sequence conflicts with a longer one; such a key, or
        // one that could not be defined, is left out.
        if (code > 0) keypad_.push_back({code, k.key});
    }
}

std::optional<Typed> CursesKeys::read(WINDOW* window) const {
    const int code = wgetch(window);
    // ERR means no input. Whether wgetch waits depends on how the caller has set up the window;
    // nothing here changes that.
    if (code == ERR) return std::nullopt;
    return typed(code);
}

Typed CursesKeys::typed(int code) const {
    if (code == kQuitCharacter) return {Typed::Kind::Quit};
    if (code == KEY_RESIZE) return {Typed::Kind::Resize};
    // Tested before pcKeyFor, because kCursesKeys lists F1 too and would have it looked up as a PC
    // key.
    if (code == KEY_F(1)) return {Typed::Kind::Help};
    if (const std::optional<PcKey> key = pcKeyFor(code)) return {Typed::Kind::Key, *key};
    return {Typed::Kind::Other};
}

std::optional<PcKey> CursesKeys::pcKeyFor(int code) const {
    // Codes below KEY_MIN are plain bytes, those from it upward are function keys. A negative code
    // matches nothing and ends as Other.
    if (code >= 0 && code < KEY_MIN) return pcKeyForTerminalByte(code);
    for (const auto& k : kCursesKeys) {
        if (k.code == code) return pcKeyForTerminalKey(k.key);
    }
    // Searched second, so a code that is in both tables takes its meaning from kCursesKeys.
    for (const auto& k : keypad_) {
        if (k.code == code) return pcKeyForTerminalKey(k.key);
    }
    return std::nullopt;
}

}  // namespace trijet
