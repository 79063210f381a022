#include "platform/web/browser_machine.h"

#include <emscripten.h>

#include <limits>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "console/installed.h"
#include "console/screen_dump.h"
#include "controls/help_overlay.h"
#include "platform/web/browser_keys.h"
#include "platform/web/page_contract.h"

// The browser machine's imports (page_contract.h).
EM_JS(void, pageDraw, (const uint8_t* cells, int cursorRow, int cursorColumn, int cursorShown), {
    Module.trijetPage.draw(HEAPU8.subarray(cells, cells + 4000), cursorRow, cursorColumn, cursorShown);
});
EM_JS(double, pageNow, (), { return Module.trijetPage.now(); });
EM_ASYNC_JS(void, pageSleep, (double deadline, int untilKey), {
    await Module.trijetPage.sleep(deadline, untilKey);
});
EM_JS(void, pageTone, (), { Module.trijetPage.tone(); });
EM_JS(int, pageClockSeconds, (), { return Module.trijetPage.clockSeconds(); });

namespace trijet {
namespace {

constexpr double kMsPerPass = 1000.0 / kPassesPerSecond;
// The browser's timer never wakes sooner than this (nested timeouts are held to 4 ms): a wait
// that ends sooner is not slept, the next one sleeps for both.
constexpr double kTimerMs = 4;
// How late the timer may wake and the chain still be carried (a busy machine wakes a tab tens of
// milliseconds late); a longer moment starts the chain afresh, as on the terminal.
constexpr double kCarriedMs = 100;

class BrowserMachine final : public Machine {
public:
    BrowserMachine(TextScreen& screen, KeyboardBuffer& keyboard) : screen_(screen), keyboard_(keyboard) {
        deadline_ = pageNow();
        waitStart_ = deadline_;
    }

    void wait(long passes) override {
        const double length = static_cast<double>(passes) * kMsPerPass;
        const double now = pageNow();
        deadline_ = nextDeadline(deadline_, now, length, kCarriedMs);
        waitStart_ = deadline_ - length;
        // Polls shorter than the browser's timer go on without sleeping until the chain is ahead
        // of real time by a sleep the timer can keep: 900 polls of the menu then take 0.95 s, not
        // 900 of the timer's smallest sleeps.
        if (deadline_ - now < kTimerMs) return;
        waitUntil(false);
    }

    void poll() override { wait(kPassesPerPoll); }

    void wakeWithoutKey() { wokenWithoutKey_ = true; }

    void waitForKey() override {
        waitStart_ = std::numeric_limits<double>::infinity();
        waitUntil(true);
        deadline_ = pageNow();
    }

    void showCursor(bool visible) override {
        cursorShown_ = visible;
        drawn_ = false;
    }

    void tone() override {
        pageTone();
        wait(kPassesPerTone);
    }

    int secondsOfDay() override { return pageClockSeconds(); }

    // A key from the page, at any moment the program is asleep: 0 when it is not one of ours, 1
    // when taken, 2 when taken and the sleep is to end now (F1 shows the card at once).
    int key(std::string_view name) {
        if (name == kKeyCardKey) {
            helpAsked_ = true;
            return 2;
        }
        const auto pc = pcKeyForBrowserKey(name);
        if (!pc) return 0;
        if (inCard_) {
            cardClosed_ = true;  // the key that closes the card does nothing else
            return 2;
        }
        keyboard_.appendKey(pc->character, pc->scanCode);
        return 1;
    }

    // The counted passes of the wait under way that have gone by on the page's clock (none while
    // the program waits for a key, or while the chain runs ahead of real time).
    long passesGone() const {
        const double gone = (pageNow() - waitStart_) / kMsPerPass;
        return gone > 0 ? static_cast<long>(gone) : 0;
    }

    // The screen as the program left it, when it has ended (a played recording's last frame).
    void showLast() { draw(screen_); }

private:
    // What every wait that sleeps does: the screen shown, then asleep until the deadline or,
    // `forKey`, until a key is in the buffer; the key card first whenever F1 came.
    void waitUntil(bool forKey) {
        draw(screen_);
        for (;;) {
            if (forKey && (keyboard_.keyboardPending() || std::exchange(wokenWithoutKey_, false))) return;
            if (helpAsked_) {
                showHelp();
                continue;
            }
            pageSleep(forKey ? 0 : deadline_, forKey ? 1 : 0);
            if (!forKey && !helpAsked_) return;
        }
    }

    void draw(const TextScreen& picture) {
        if (drawn_ && picture.revision() == drawnRevision_ && &picture == drawnPicture_ &&
            (!cursorShown_ || (screen_.cursorRow() == cursorRow_ && screen_.cursorColumn() == cursorColumn_))) {
            return;
        }
        drawn_ = true;
        drawnRevision_ = picture.revision();
        drawnPicture_ = &picture;
        cursorRow_ = screen_.cursorRow();
        cursorColumn_ = screen_.cursorColumn();
        pageDraw(picture.cells().data(), cursorRow_, cursorColumn_, cursorShown_ ? 1 : 0);
    }

    // The key card over the screen until the next key, which only closes it; time stands still.
    void showHelp() {
        helpAsked_ = false;
        const double heldFrom = pageNow();
        TextScreen card = screen_;
        drawHelpOverlay(card, CardReader::Page);
        inCard_ = true;
        cardClosed_ = false;
        drawn_ = false;
        draw(card);
        while (!cardClosed_ && !helpAsked_) pageSleep(0, 1);
        helpAsked_ = false;
        inCard_ = false;
        drawn_ = false;
        draw(screen_);
        const double held = pageNow() - heldFrom;
        deadline_ += held;
        waitStart_ += held;
    }

    TextScreen& screen_;
    KeyboardBuffer& keyboard_;
    double deadline_ = 0;
    double waitStart_ = 0;  // where the wait under way began on the chain
    bool helpAsked_ = false;
    bool wokenWithoutKey_ = false;
    bool inCard_ = false;
    bool cardClosed_ = false;
    bool cursorShown_ = false;
    bool drawn_ = false;
    uint64_t drawnRevision_ = 0;
    const TextScreen* drawnPicture_ = nullptr;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
};

BrowserMachine* gMachine = nullptr;
// The screen stays on the page when the program has ended (a played recording).
const TextScreen* gScreen = nullptr;
std::string gDump;

}  // namespace

long browserWaitPassesGone() { return gMachine ? gMachine->passesGone() : 0; }

void browserWakeWithoutKey() {
    if (gMachine) gMachine->wakeWithoutKey();
}

int runInBrowser(Console& con, const std::function<void()>& program) {
    return runInBrowser(con, con.keyboard, program);
}

int runInBrowser(Console& con, KeyboardBuffer& keys, const std::function<void()>& program) {
    BrowserMachine machine(con.screen, keys);
    gMachine = &machine;
    gScreen = &con.screen;
    int status = 0;
    {
        const Installed installed(con.machine, &machine);
        try {
            program();
        } catch (const QuitProgram& quit) {
            status = quit.status;
        }
    }
    machine.showLast();
    gMachine = nullptr;
    return status;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* trijet_dump() {
    gDump = gScreen ? screenDump(*gScreen) : std::string{};
    return gDump.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* trijet_glyph(int code) {
    static std::string glyph;
    glyph = cp437Glyph(static_cast<uint8_t>(code));
    return glyph.c_str();
}

EMSCRIPTEN_KEEPALIVE int trijet_key(const char* key) { return gMachine ? gMachine->key(key) : 0; }

EMSCRIPTEN_KEEPALIVE int trijet_blink_ms() { return kBlinkHalfPeriodMs; }

}  // extern "C"

}  // namespace trijet
