/*
 * Draws the emulated screen through ncurses, keeping a copy of the cell bytes last drawn so that
 * later draws can send only the differences. start() has to come before the first layout(), since
 * it fills the glyph table and settles who does the blinking. layout() rebuilds the windows and
 * forces a full draw; from then on render() sends changed cells and the cursor, and turnBlink()
 * redraws the blinking cells. While there is no window, both return without drawing.
 */
#include "platform/terminal/terminal_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/text_limits.h"
#include "controls/help_overlay.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_mapping.h"

namespace trijet {

void TerminalDrawing::start(bool utf8) {
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<uint8_t>(code);
        char32_t glyph = 0;
        if (!utf8 || decodeUtf8(cp437Glyph(c), glyph) == 0) glyph = static_cast<unsigned char>(cp437Ascii(c));
        glyphs_[c] = static_cast<wchar_t>(glyph);
    }
    const char* blink = tigetstr("blink");
    // tigetstr gives null for a missing capability and -1 for a name that is not a string
    // capability: either way the blinking is done here.
    blinkInSoftware_ = blink == nullptr || blink == reinterpret_cast<char*>(-1);
    blinkBeat_ = BlinkBeat(Clock::now());
    blinkShown_ = true;
}

void TerminalDrawing::layout() {
    close();
    tooSmall_ = LINES < kRows || COLS < kColumns;
    werase(stdscr);
    curs_set(!tooSmall_ && cursorVisible_ ? 1 : 0);
    if (tooSmall_) {
        showTooSmall();
        return;
    }
    // Queued before the new windows, so that the blank background lies under them and does not
    // wipe them out.
    wnoutrefresh(stdscr);
    window_ = newwin(kRows, kColumns, (LINES - kRows) / 2, (COLS - kColumns) / 2);
    if (window_ == nullptr) {
        tooSmall_ = true;
        showTooSmall();
        return;
    }
    // With 25 rows in the window and 30 in the terminal, the window starts at row 2 and the status
    // goes on row 27; a 25-row terminal has no row left for it.
    const int statusRow = (LINES - kRows) / 2 + kRows;
    if (statusRow < LINES) {
        statusWindow_ = newwin(1, kColumns, statusRow, (COLS - kColumns) / 2);
        if (statusWindow_) leaveok(statusWindow_, TRUE);
    }
    keypad(window_, TRUE);
    nodelay(window_, TRUE);
    leaveok(window_, cursorVisible_ ? FALSE : TRUE);  // a hidden cursor need not be sent anywhere
    // After a resize the terminal may hold anything: the next doupdate() clears and repaints it
    // all.
    clearok(curscr, TRUE);
    shownKnown_ = false;
    shownCursorRow_ = 0;
    render(screen_);
    if (keyCard_) redraw(*keyCard_);
    drawStatus();
}

void TerminalDrawing::showTooSmall() {
    const std::vector<std::string> lines = sizeNotice(COLS, LINES);  // fits the terminal
    int row = (LINES - static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        int width = static_cast<int>(line.size());
        mvwaddnstr(stdscr, row++, (COLS - width) / 2, line.c_str(), width);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

// Cells run row by row, two bytes each: index 81 is bytes 162 and 163, at row 1, column 1 counted
// from 0.
void TerminalDrawing::drawCell(const TextScreen& picture, int index) {
    const auto at = static_cast<std::size_t>(2 * index);
    const uint8_t code = picture.cells()[at];
    const uint8_t attribute = picture.cells()[at + 1];
    const CellLook look = cellLookFor(attribute);
    attr_t attrs = A_NORMAL;
    if (look.reverse) attrs |= A_REVERSE;
    if (look.bold && !look.invisible) attrs |= A_BOLD;
    if (look.blink && !look.invisible && !blinkInSoftware_) attrs |= A_BLINK;
    const bool hidden = look.invisible || (look.blink && blinkInSoftware_ && !blinkShown_);
    wchar_t text[2] = {hidden ? L' ' : glyphs_[code], L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attrs, 0, nullptr);
    // The last cell of the window cannot move the cursor on; the cell is written all the same.
    mvwadd_wch(window_, index / kColumns, index % kColumns, &cell);
    // The real code is noted even when a blank was drawn, so a character in its hidden phase does
    // not look changed to the next render().
    shown_[at] = code;
    shown_[at + 1] = attribute;
}

void TerminalDrawing::render(const TextScreen& picture) {
    if (tooSmall_ || window_ == nullptr) return;
    const bool cellsChanged = !shownKnown_ || picture.revision() != shownRevision_;
    // The cursor is the screen's own, even when the picture is the key card.
    const bool cursorMoved = cursorVisible_ && (screen_.cursorRow() != shownCursorRow_ ||
                                                screen_.cursorColumn() != shownCursorColumn_);
    if (!cellsChanged && !cursorMoved) return;
    if (cellsChanged) {
        for (int i : cellsToSend(picture.cells(), shown_, shownKnown_)) drawCell(picture, i);
        shownKnown_ = true;
        shownRevision_ = picture.revision();
        blinkOnScreen_ = blinkInSoftware_ && anyCellBlinks(shown_);
    }
    // Drawing cells moves the window's cursor, so it is put back last, before the refresh.
    if (cursorVisible_) placeCursor();
    wnoutrefresh(window_);
    doupdate();
}

// Drawn whole: the terminal's picture of it does not count.
void TerminalDrawing::redraw(const TextScreen& picture) {
    // This also gets past the revision test, which would otherwise compare the numbers of two
    // different pictures as the card comes or goes.
    shownKnown_ = false;
    render(picture);
}

void TerminalDrawing::placeCursor() {
    // Kept as read, before clamping: were 80 noted for a cursor at column 81, every render() would
    // take it as moved.
    shownCursorRow_ = screen_.cursorRow();
    shownCursorColumn_ = screen_.cursorColumn();
    // A line that ends in column 80 leaves the cursor just past it: it shows on the last cell.
    int row = std::clamp(shownCursorRow_, 1, kRows);
    int column = std::clamp(shownCursorColumn_, 1, kColumns);
    wmove(window_, row - 1, column - 1);
}

void TerminalDrawing::showCursor(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    // Rows count from 1, so 0 matches no real place and the next render() puts the cursor down
    // even if no cell changed.
    shownCursorRow_ = 0;
    if (window_) leaveok(window_, visible ? FALSE : TRUE);
    if (!tooSmall_) curs_set(visible ? 1 : 0);
}

TerminalDrawing::Clock::time_point TerminalDrawing::turnBlink(Clock::time_point now) {
    if (!blinkOnScreen_ || tooSmall_ || window_ == nullptr) return Clock::time_point::max();
    const bool shownNow = blinkBeat_.shownAt(now);
    // The phase comes from the clock, so a late call joins the current one and does not replay
    // those missed.
    if (shownNow != blinkShown_) {
        blinkShown_ = shownNow;
        for (int i = 0; i < kRows * kColumns; ++i) {
            if (shown_[static_cast<std::size_t>(2 * i + 1)] & 0x80) drawCell(screen_, i);
        }
        if (cursorVisible_) placeCursor();
        wnoutrefresh(window_);
        doupdate();
    }
    return blinkBeat_.nextChange(now);
}

void TerminalDrawing::showKeyCard() {
    keyCard_ = screen_;
    drawHelpOverlay(*keyCard_);
    redraw(*keyCard_);
}

void TerminalDrawing::hideKeyCard() {
    keyCard_.reset();
    redraw(screen_);
}

bool TerminalDrawing::showStatus(const std::string& text) {
    // The text is kept even with no row to show it, for a later layout() that finds one.
    if (text != status_) {
        status_ = text;
        drawStatus();
    }
    return statusWindow_ != nullptr;
}

void TerminalDrawing::drawStatus() {
    if (statusWindow_ == nullptr || status_.empty()) return;
    werase(statusWindow_);
    mvwaddnstr(statusWindow_, 0, 0, status_.c_str(), kColumns);
    wnoutrefresh(statusWindow_);
    if (cursorVisible_ && window_) wnoutrefresh(window_);  // the cursor goes back to the entry
    doupdate();
}

void TerminalDrawing::close() {
    if (statusWindow_) delwin(statusWindow_);
    // Cleared so that close() can run again, as layout() does each time.
    statusWindow_ = nullptr;
    if (window_) delwin(window_);
    window_ = nullptr;
}

}  // namespace trijet
