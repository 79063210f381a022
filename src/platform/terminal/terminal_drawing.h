#pragma once
// The emulated screen drawn on the terminal: the glyphs, the 80x25 window centred in it (or a
// notice while it is too small), only the cells that changed sent, the cursor, blinking for a
// terminal that cannot blink, and the F1 key card over the screen. For the terminal machine's own
// files: it needs ncurses.
#include <curses.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "console/text_screen.h"
#include "platform/terminal/changed_cells.h"
#include "platform/terminal/software_blink.h"

namespace trijet {

class TerminalDrawing {
public:
    using Clock = std::chrono::steady_clock;

    explicit TerminalDrawing(const TextScreen& screen) : screen_(screen) {}

    // Once the terminal is open: the glyphs, Unicode in a UTF-8 locale and ASCII elsewhere, and
    // whether the blinking is done here.
    void start(bool utf8);
    // The window laid out afresh for the terminal's size and drawn whole: on opening and after
    // every resize.
    void layout();
    // Sends what changed since the last time: the cells, and the cursor where it shows.
    void show() { render(screen_); }
    // Whether the terminal's cursor shows, at the screen's cursor.
    void showCursor(bool visible);
    // Shows the blinking cells in the beat's phase at `now`, redrawing them when it has changed,
    // and returns when it changes next; the time point's maximum while nothing on the screen
    // blinks.
    Clock::time_point turnBlink(Clock::time_point now);
    // The key card over a copy of the screen, kept through resizes until hidden.
    void showKeyCard();
    void hideKeyCard();
    // A line of the machine's own below the 80x25 window, kept through resizes. Returns false
    // when the terminal has no row below the window for it.
    bool showStatus(const std::string& text);
    // Deletes the window; the terminal is given back after.
    void close();

    bool tooSmall() const { return tooSmall_; }
    // Where keys are read: the window, or the terminal's own while there is none.
    WINDOW* inputWindow() const { return window_ ? window_ : stdscr; }

private:
    void render(const TextScreen& picture);
    void redraw(const TextScreen& picture);
    void drawCell(const TextScreen& picture, int index);
    void placeCursor();
    void showTooSmall();
    void drawStatus();

    const TextScreen& screen_;
    WINDOW* window_ = nullptr;  // the 80x25 cells, centred; none while the terminal is too small
    bool tooSmall_ = false;
    WINDOW* statusWindow_ = nullptr;  // the row below the window, where the terminal has one
    std::string status_;
    std::optional<TextScreen> keyCard_;

    std::array<wchar_t, 256> glyphs_{};
    Cells shown_{};  // what the terminal shows of the cells
    bool shownKnown_ = false;
    uint64_t shownRevision_ = 0;

    bool cursorVisible_ = false;  // at the screen's cursor, while a number is typed
    int shownCursorRow_ = 0;
    int shownCursorColumn_ = 0;

    // Blinking done here, for a terminal that cannot blink.
    bool blinkInSoftware_ = false;
    BlinkBeat blinkBeat_;
    bool blinkShown_ = true;      // the blinking characters' phase on the terminal
    bool blinkOnScreen_ = false;  // some cell shown has the blink bit
};

}  // namespace trijet
