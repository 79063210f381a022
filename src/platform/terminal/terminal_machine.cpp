#include "platform/terminal/terminal_machine.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "console/cp437.h"
#include "console/installed.h"
#include "console/write_all.h"
#include "platform/terminal/help_overlay.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/software_blink.h"
#include "platform/terminal/terminal_mapping.h"
#include "platform/terminal/terminal_sound.h"

namespace trijet {
namespace {

// The signals that end the program; the handlers only note which came.
constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile std::sig_atomic_t gQuitSignal = 0;
std::array<struct sigaction, kQuitSignals.size()> gPreviousActions{};
bool gSignalsInstalled = false;

extern "C" void noteQuitSignal(int signal) { gQuitSignal = signal; }

// The status when the terminal went away under the program (end of file or a read error on it)
// without a signal saying so.
constexpr int kTerminalGoneStatus = 1;

// A terminal capability by its terminfo name; nullptr when the terminal has none.
const char* capability(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0' ? nullptr : value;
}

// Writes a capability straight to the terminal, without its padding (a terminal emulator needs
// none).
void sendCapability(const char* value) {
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        text += *p;
    }
    writeAll(STDOUT_FILENO, text);
}

// Without an alternate screen (a vt100, the Linux console with some descriptions) the cockpit
// would stay behind the shell's prompt: clear it, the cursor at the top left.
void clearScreenWithoutAlternate() {
    if (capability("smcup") != nullptr) return;
    if (const char* clear = capability("clear")) sendCapability(clear);
}

// Ends the process as the signal that asked would have without a handler, so that the shell and
// any supervisor see 128 + its number; the terminal has been given back before. Returns (with
// that status) only should the signal not end the process.
int endAsKilledBy(int signal) {
    std::cout.flush();
    std::cerr.flush();
    struct sigaction fallBack {};
    fallBack.sa_handler = SIG_DFL;
    sigemptyset(&fallBack.sa_mask);
    sigaction(signal, &fallBack, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    return 128 + signal;
}

constexpr int kEscapeDelayMs = 25;

// ncurses keeps a little bookkeeping of a screen it could not open for the rest of the process;
// that is the library's business, not a leak of ours.
SCREEN* openTerminal() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
    SCREEN* terminal = newterm(nullptr, stdout, stdin);
    __lsan_enable();
    return terminal;
#else
    return newterm(nullptr, stdout, stdin);
#endif
}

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

// The keypad in application mode (which keypad_xmit may switch on), as a PC keypad with
// NumLock off: the digits are the cursor keys.
struct KeypadSequence {
    const char* sequence;
    TerminalKey key;
};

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

// `keypadCodes`: the codes ncurses gives the keypad sequences on this terminal.
std::optional<PcKey> pcKeyForCursesCode(int code, const std::vector<NamedCursesKey>& keypadCodes) {
    if (code >= 0 && code < KEY_MIN) return pcKeyForTerminalByte(code);
    for (const auto& k : kCursesKeys) {
        if (k.code == code) return pcKeyForTerminalKey(k.key);
    }
    for (const auto& k : keypadCodes) {
        if (k.code == code) return pcKeyForTerminalKey(k.key);
    }
    return std::nullopt;
}

// Decodes the one code point of a glyph's UTF-8.
wchar_t decodeGlyph(std::string_view utf8) {
    auto b = static_cast<unsigned char>(utf8[0]);
    if (b < 0x80) return b;
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    wchar_t cp = b & (0x7F >> length);
    for (int i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0x3F);
    return cp;
}

timespec toTimespec(TerminalMachine::Clock::duration d) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    if (ns < 0) ns = 0;
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// xterm's window size request, straight to the terminal: it has no terminfo name.
void requestWindowSize(int rows, int columns) {
    const std::string request = "\033[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
    writeAll(STDOUT_FILENO, request);
}

TerminalMachine::Clock::duration passesToDuration(long passes) {
    return std::chrono::nanoseconds(static_cast<int64_t>(passes) * 1'000'000'000 / kPassesPerSecond);
}

}  // namespace

struct TerminalMachine::Terminal {
    TextScreen& screen;
    KeyboardBuffer& keyboard;
    std::function<void(uint8_t, uint8_t)> keyListener;

    SCREEN* terminal = nullptr;
    WINDOW* window = nullptr;  // the 80x25 cells, centred; none while the terminal is too small
    bool tooSmall = false;
    int inputFd = 0;
    sigset_t previousMask{};
    sigset_t waitMask{};  // the mask while blocked: the quit signals and SIGWINCH let through

    std::array<wchar_t, 256> glyphs{};
    std::vector<NamedCursesKey> keypadCodes;
    std::array<uint8_t, kCellBytes> shown{};  // what the terminal shows of the cells
    bool shownValid = false;
    uint64_t shownRevision = 0;

    Clock::time_point deadline{};
    int emptyWakeups = 0;
    bool helpAsked = false;  // F1 came: the card is shown before the wait goes on

    // The window size before trijet asked the terminal to grow, and the size it asked for.
    int startRows = 0, startColumns = 0;
    int askedRows = 0, askedColumns = 0;

    bool cursorVisible = false;  // at the screen's cursor, while a number is typed
    int shownCursorRow = 0;
    int shownCursorColumn = 0;

    SoundMode soundMode = SoundMode::Bell;
    TerminalSound sound;

    // Blinking done here, for a terminal that cannot blink.
    bool blinkInSoftware = false;
    BlinkBeat blinkBeat;
    bool blinkShown = true;     // the blinking characters' phase on the terminal
    bool blinkOnScreen = false;  // some cell shown has the blink bit

    Terminal(TextScreen& s, KeyboardBuffer& k) : screen(s), keyboard(k) {}

    std::string open();
    void close();
    void wait(long passes);
    void waitForKey();
    void showCursor(bool visible);

    void checkQuit();
    [[noreturn]] void terminalGone();
    void takeInput(bool accept);
    void askToGrow();
    void layout();
    void render() { render(screen); }
    void render(const TextScreen& picture);
    void placeCursor();
    void drawCell(const TextScreen& picture, int index);
    void showTooSmall();
    void holdWhileTooSmall();
    void showHelp();
    int nextKeyCode();
    void blockUntil(Clock::time_point until, bool accept, bool untilKey = false);
    void chooseBlink();
    Clock::time_point turnBlink(Clock::time_point now);
    WINDOW* inputWindow() const { return window ? window : stdscr; }
};

std::string TerminalMachine::Terminal::open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        return "trijet: standard input and output must be a terminal; run trijet in a terminal window, "
               "or use trijet --script FILE to run without one";
    }
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");  // only the character set is the user's; numbers stay as printed
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<uint8_t>(code);
        glyphs[c] = utf8 ? decodeGlyph(cp437Glyph(c)) : static_cast<wchar_t>(cp437Ascii(c));
    }

    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        return "trijet: TERM is not set; set it to your terminal's type (for example TERM=xterm-256color)";
    }
    // newterm rather than initscr: it returns NULL for an unknown type instead of exiting.
    terminal = openTerminal();
    if (terminal == nullptr) {
        return std::string("trijet: the terminal type '") + type +
               "' is not known here; set TERM to a known type (for example TERM=xterm-256color)";
    }
    set_term(terminal);
    inputFd = STDIN_FILENO;
    const char* moveCursor = tigetstr("cup");
    if (moveCursor == nullptr || moveCursor == reinterpret_cast<char*>(-1)) {
        endwin();
        delscreen(terminal);
        terminal = nullptr;
        return std::string("trijet: the terminal type '") + type +
               "' cannot place characters on the screen; set TERM to your terminal's real type "
               "(for example TERM=xterm-256color)";
    }
    chooseBlink();
    sound.start(soundMode, type);

    // Quit signals and resizes are taken only while blocked in ppoll, so none slips in between
    // a look at the flags and the wait.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int s : kQuitSignals) sigaddset(&blocked, s);
    sigaddset(&blocked, SIGWINCH);
    sigprocmask(SIG_BLOCK, &blocked, &previousMask);
    waitMask = previousMask;
    for (int s : kQuitSignals) sigdelset(&waitMask, s);
    sigdelset(&waitMask, SIGWINCH);

    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
    raw();
    noecho();
    nonl();
    curs_set(0);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    // Some terminal descriptions name these keys with codes of their own; the rest get ours.
    int ownCode = kOwnKeyBase;
    for (const auto& k : kKeypadSequences) {
        int code = key_defined(k.sequence);
        if (code == 0 && define_key(k.sequence, ownCode) == OK) code = ownCode++;
        if (code > 0) keypadCodes.push_back({code, k.key});
    }

    deadline = Clock::now();
    if (LINES < kRows || COLS < kColumns) askToGrow();
    layout();
    return {};
}

// Most terminal windows open at 80x24: ask the window to grow (xterm's size request, which
// terminals without it ignore), and give the old size back at the end.
void TerminalMachine::Terminal::askToGrow() {
    startRows = LINES;
    startColumns = COLS;
    askedRows = std::max(LINES, kRows);
    askedColumns = std::max(COLS, kColumns);
    requestWindowSize(askedRows, askedColumns);
}

void TerminalMachine::Terminal::close() {
    if (terminal == nullptr) return;
    if (window) delwin(window);
    window = nullptr;
    curs_set(1);
    // Only a window that grew as asked, and was not resized since, goes back.
    if (askedRows > 0 && LINES == askedRows && COLS == askedColumns) {
        requestWindowSize(startRows, startColumns);
    }
    endwin();
    clearScreenWithoutAlternate();
    sound.stop();
    delscreen(terminal);
    terminal = nullptr;
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
}

void TerminalMachine::Terminal::checkQuit() {
    if (gQuitSignal != 0) throw QuitProgram{128 + gQuitSignal};
}

void TerminalMachine::Terminal::terminalGone() { throw QuitProgram{kTerminalGoneStatus}; }

// Everything typed so far, into the buffer (or dropped, while the screen cannot be seen).
void TerminalMachine::Terminal::takeInput(bool accept) {
    bool any = false;
    for (;;) {
        int code = wgetch(inputWindow());
        if (code == ERR) break;
        any = true;
        if (code == kQuitCharacter) throw QuitProgram{0};
        if (code == KEY_RESIZE) {
            layout();
            continue;
        }
        if (!accept) continue;
        if (code == KEY_F(1)) {  // the machine's own key, never a PC keystroke; what follows waits
            helpAsked = true;
            break;
        }
        if (auto key = pcKeyForCursesCode(code, keypadCodes)) {
            if (keyboard.appendKey(key->character, key->scanCode) && keyListener) {
                keyListener(key->character, key->scanCode);
            }
        }
    }
    emptyWakeups = any ? 0 : emptyWakeups + 1;
}

void TerminalMachine::Terminal::layout() {
    if (window) delwin(window);
    window = nullptr;
    tooSmall = LINES < kRows || COLS < kColumns;
    werase(stdscr);
    curs_set(!tooSmall && cursorVisible ? 1 : 0);
    if (tooSmall) {
        showTooSmall();
        return;
    }
    wnoutrefresh(stdscr);
    window = newwin(kRows, kColumns, (LINES - kRows) / 2, (COLS - kColumns) / 2);
    if (window == nullptr) {
        tooSmall = true;
        showTooSmall();
        return;
    }
    keypad(window, TRUE);
    nodelay(window, TRUE);
    leaveok(window, cursorVisible ? FALSE : TRUE);  // a hidden cursor need not be sent anywhere
    clearok(curscr, TRUE);
    shownValid = false;
    shownCursorRow = 0;
    render();
}

void TerminalMachine::Terminal::showTooSmall() {
    const std::vector<std::string> lines = sizeNotice(COLS, LINES);  // fits the terminal
    int row = (LINES - static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        int width = static_cast<int>(line.size());
        mvwaddnstr(stdscr, row++, (COLS - width) / 2, line.c_str(), width);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalMachine::Terminal::drawCell(const TextScreen& picture, int index) {
    const auto at = static_cast<std::size_t>(2 * index);
    const uint8_t code = picture.cells()[at];
    const uint8_t attribute = picture.cells()[at + 1];
    const CellLook look = cellLookFor(attribute);
    attr_t attrs = A_NORMAL;
    if (look.reverse) attrs |= A_REVERSE;
    if (look.bold && !look.invisible) attrs |= A_BOLD;
    if (look.blink && !look.invisible && !blinkInSoftware) attrs |= A_BLINK;
    const bool hidden = look.invisible || (look.blink && blinkInSoftware && !blinkShown);
    wchar_t text[2] = {hidden ? L' ' : glyphs[code], L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attrs, 0, nullptr);
    // The last cell of the window cannot move the cursor on; the cell is written all the same.
    mvwadd_wch(window, index / kColumns, index % kColumns, &cell);
    shown[at] = code;
    shown[at + 1] = attribute;
}

// Only the cells that differ from what the terminal shows are handed to ncurses.
void TerminalMachine::Terminal::render(const TextScreen& picture) {
    if (tooSmall || window == nullptr) return;
    const bool cellsChanged = !shownValid || picture.revision() != shownRevision;
    const bool cursorMoved =
        cursorVisible && (screen.cursorRow() != shownCursorRow || screen.cursorColumn() != shownCursorColumn);
    if (!cellsChanged && !cursorMoved) return;
    if (cellsChanged) {
        const auto& cells = picture.cells();
        for (int i = 0; i < kRows * kColumns; ++i) {
            const auto at = static_cast<std::size_t>(2 * i);
            if (!shownValid || cells[at] != shown[at] || cells[at + 1] != shown[at + 1]) drawCell(picture, i);
        }
        shownValid = true;
        shownRevision = picture.revision();
        blinkOnScreen = blinkInSoftware && anyCellBlinks(shown);
    }
    if (cursorVisible) placeCursor();
    wnoutrefresh(window);
    doupdate();
}

void TerminalMachine::Terminal::placeCursor() {
    shownCursorRow = screen.cursorRow();
    shownCursorColumn = screen.cursorColumn();
    // A line that ends in column 80 leaves the cursor just past it: it shows on the last cell.
    int row = std::clamp(shownCursorRow, 1, kRows);
    int column = std::clamp(shownCursorColumn, 1, kColumns);
    wmove(window, row - 1, column - 1);
}

void TerminalMachine::Terminal::showCursor(bool visible) {
    if (visible == cursorVisible) return;
    cursorVisible = visible;
    shownCursorRow = 0;
    if (window) leaveok(window, visible ? FALSE : TRUE);
    if (!tooSmall) curs_set(visible ? 1 : 0);
}

// Blocks until `until` (or, with the time point's maximum, until the screen comes back or, with
// `untilKey`, a key is in the buffer), taking input as it comes. Looks at the input at least
// once, even when `until` has passed.
void TerminalMachine::Terminal::blockUntil(Clock::time_point until, bool accept, bool untilKey) {
    const bool forever = until == Clock::time_point::max();
    for (bool first = true;; first = false) {
        checkQuit();
        // The screen went (or, while held, came back), or F1 came: the caller decides what next.
        if (accept ? tooSmall || helpAsked : !tooSmall) return;
        if (untilKey && keyboard.keyboardPending()) return;
        auto now = Clock::now();
        if (!forever && now >= until && !first) return;
        // Woken for the blink's beat, the wait's end need not be met to the microsecond.
        const auto blinkAt = accept ? turnBlink(now) : Clock::time_point::max();
        const bool forBlink = blinkAt < until;
        // The kernel lets poll fire up to a thousandth of its timeout late (a millisecond on a
        // one-second frame): on long waits wake that much early and finish with a short wait.
        auto remaining = (forBlink ? blinkAt : until) - now;
        auto early = remaining / 1000 + std::chrono::microseconds(50);
        bool twoSteps = !forBlink && remaining > std::chrono::milliseconds(20);
        timespec timeout = toTimespec(twoSteps ? remaining - early : remaining);
        pollfd input{inputFd, POLLIN, 0};
        int ready = ppoll(&input, 1, forever && !forBlink ? nullptr : &timeout, &waitMask);
        if (ready < 0) {
            if (errno != EINTR) terminalGone();
            checkQuit();
            takeInput(accept);  // a resize shows up as KEY_RESIZE
            emptyWakeups = 0;
            continue;
        }
        if (ready == 0) continue;
        if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) terminalGone();
        takeInput(accept);
        // Readable yet nothing to read: the terminal has gone (end of file or a read error).
        if (emptyWakeups >= 3) terminalGone();
        if (accept) render();  // a resize may have asked for the whole picture
    }
}

// A terminal without the blink attribute gets blinking from the machine.
void TerminalMachine::Terminal::chooseBlink() {
    const char* blink = tigetstr("blink");
    blinkInSoftware = blink == nullptr || blink == reinterpret_cast<char*>(-1);
    blinkBeat = BlinkBeat(Clock::now());
    blinkShown = true;
}

// Shows the blinking cells in the beat's phase at `now`, redrawing them when it has changed, and
// returns when it changes next; the time point's maximum while nothing on the screen blinks.
TerminalMachine::Clock::time_point TerminalMachine::Terminal::turnBlink(Clock::time_point now) {
    if (!blinkOnScreen || tooSmall || window == nullptr) return Clock::time_point::max();
    const bool shownNow = blinkBeat.shownAt(now);
    if (shownNow != blinkShown) {
        blinkShown = shownNow;
        for (int i = 0; i < kRows * kColumns; ++i) {
            if (shown[static_cast<std::size_t>(2 * i + 1)] & 0x80) drawCell(screen, i);
        }
        if (cursorVisible) placeCursor();
        wnoutrefresh(window);
        doupdate();
    }
    return blinkBeat.nextChange(now);
}

// Time stands still while the terminal is too small; the deadline moves on by the time held.
void TerminalMachine::Terminal::holdWhileTooSmall() {
    const auto heldFrom = Clock::now();
    while (tooSmall) blockUntil(Clock::time_point::max(), false);
    deadline += Clock::now() - heldFrom;
}

// The key card over the screen until the next key, which only closes it; time stands still
// meanwhile, as while the terminal is too small.
void TerminalMachine::Terminal::showHelp() {
    helpAsked = false;
    const auto heldFrom = Clock::now();
    TextScreen card = screen;
    drawHelpOverlay(card);
    shownValid = false;
    render(card);
    while (nextKeyCode() == KEY_RESIZE) {
        layout();
        shownValid = false;
        render(card);
    }
    shownValid = false;
    render();
    deadline += Clock::now() - heldFrom;
}

// Blocks until the terminal sends something; Ctrl-C and the quit signals quit.
int TerminalMachine::Terminal::nextKeyCode() {
    for (int emptyReads = 0;;) {
        checkQuit();
        const int code = wgetch(inputWindow());
        if (code == kQuitCharacter) throw QuitProgram{0};
        if (code != ERR) return code;
        pollfd input{inputFd, POLLIN, 0};
        if (ppoll(&input, 1, nullptr, &waitMask) < 0) {
            if (errno != EINTR) terminalGone();
            continue;  // a resize comes next as KEY_RESIZE
        }
        if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) terminalGone();
        if (++emptyReads > 3) terminalGone();  // readable yet nothing to read
    }
}

void TerminalMachine::Terminal::wait(long passes) {
    deadline = nextDeadline(deadline, Clock::now(), passesToDuration(passes));

    checkQuit();
    render();
    for (;;) {
        if (tooSmall) {
            holdWhileTooSmall();
            continue;
        }
        if (helpAsked) {
            showHelp();
            continue;
        }
        blockUntil(deadline, true);
        if (!tooSmall && !helpAsked) break;
    }
}

void TerminalMachine::Terminal::waitForKey() {
    checkQuit();
    render();
    while (!keyboard.keyboardPending()) {
        if (tooSmall) {
            holdWhileTooSmall();
            continue;
        }
        if (helpAsked) {
            showHelp();
            continue;
        }
        blockUntil(Clock::time_point::max(), true, true);
    }
    // Held for as long as the pilot took: the next wait is measured from now.
    deadline = Clock::now();
}

TerminalMachine::Clock::time_point nextDeadline(TerminalMachine::Clock::time_point previous,
                                                TerminalMachine::Clock::time_point now,
                                                TerminalMachine::Clock::duration length) {
    // Held past this wait's own end (a typed entry, the hold, a slow moment): start afresh.
    return previous + length < now ? now + length : previous + length;
}

TerminalMachine::TerminalMachine(TextScreen& screen, KeyboardBuffer& keyboard, SoundMode sound)
    : term_(std::make_unique<Terminal>(screen, keyboard)) {
    term_->soundMode = sound;
}

TerminalMachine::~TerminalMachine() { close(); }

std::string TerminalMachine::open() { return term_->open(); }

void TerminalMachine::close() { term_->close(); }

void TerminalMachine::wait(long passes) { term_->wait(passes); }

void TerminalMachine::poll() { term_->wait(kPassesPerPoll); }

void TerminalMachine::waitForKey() { term_->waitForKey(); }

void TerminalMachine::showCursor(bool visible) { term_->showCursor(visible); }

void TerminalMachine::tone() {
    term_->sound.ring();
    term_->wait(kPassesPerTone);
}

int TerminalMachine::secondsOfDay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_sec > 59 ? 59 : local.tm_sec;
}

TerminalMachine::Clock::time_point TerminalMachine::deadline() const { return term_->deadline; }

void TerminalMachine::onKey(std::function<void(uint8_t, uint8_t)> listener) {
    term_->keyListener = std::move(listener);
}

void installQuitSignals() {
    if (gSignalsInstalled) return;
    gQuitSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked wait must wake up
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], nullptr, &gPreviousActions[i]);
        // A signal ignored when trijet started (nohup, a job started in the background) stays
        // ignored.
        if (gPreviousActions[i].sa_handler == SIG_IGN) continue;
        sigaction(kQuitSignals[i], &action, nullptr);
    }
    gSignalsInstalled = true;
}

void restoreQuitSignals() {
    if (!gSignalsInstalled) return;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) sigaction(kQuitSignals[i], &gPreviousActions[i], nullptr);
    gSignalsInstalled = false;
}

namespace {

// With the terminal given back: a signal that came (also one held back until now) ends the
// process as that signal; a terminal that went away is told on standard error.
int exitStatusAfterQuit(int status) {
    if (gQuitSignal != 0) return endAsKilledBy(gQuitSignal);
    if (status == kTerminalGoneStatus) std::cerr << "trijet: the terminal went away\n";
    return status;
}

}  // namespace

int runInTerminal(Console& con, const std::function<void()>& program, SoundMode sound) {
    installQuitSignals();
    int status = 0;
    {
        TerminalMachine machine(con.screen, con.keyboard, sound);
        std::string problem = machine.open();
        if (!problem.empty()) {
            restoreQuitSignals();
            std::cerr << problem << "\n";
            return 2;
        }
        const Installed installed(con.machine, &machine);
        try {
            program();
        } catch (const QuitProgram& quit) {
            status = quit.status;
        } catch (...) {
            machine.close();
            restoreQuitSignals();
            throw;
        }
        machine.close();
    }
    restoreQuitSignals();
    return exitStatusAfterQuit(status);
}

}  // namespace trijet
