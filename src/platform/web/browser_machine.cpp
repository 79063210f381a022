#include "platform/web/browser_machine.h"

#include <emscripten.h>

#include <string>

#include "console/cp437.h"
#include "console/installed.h"
#include "console/screen_dump.h"
#include "controls/help_overlay.h"
#include "platform/web/browser_keys.h"

// The page's side (page.js) is reached through Module.trijetPage. Every time is in milliseconds of
// performance.now().
EM_JS(void, pageDraw, (const uint8_t* cells, int cursorRow, int cursorColumn, int cursorShown), {
    Module.trijetPage.draw(HEAPU8.subarray(cells, cells + 4000), cursorRow, cursorColumn, cursorShown);
});
// Sleeps until `deadline` (or, with untilKey, until a key comes); time held by a hidden tab does not
// count and is added to the total returned.
EM_ASYNC_JS(double, pageSleep, (double deadline, int untilKey), {
    return await Module.trijetPage.sleep(deadline, untilKey);
});
EM_JS(void, pageTone, (), { Module.trijetPage.tone(); });
EM_JS(int, pageClockSeconds, (), { return Module.trijetPage.clockSeconds(); });

namespace trijet {
namespace {

constexpr double kMsPerPass = 1000.0 / kPassesPerSecond;

class BrowserMachine final : public Machine {
public:
    BrowserMachine(TextScreen& screen, KeyboardBuffer& keyboard) : screen_(screen), keyboard_(keyboard) {
        deadline_ = emscripten_get_now();
    }

    void wait(long passes) override {
        deadline_ = nextDeadline(deadline_, emscripten_get_now(), static_cast<double>(passes) * kMsPerPass);
        waitUntil(false);
    }

    void poll() override { wait(kPassesPerPoll); }

    void waitForKey() override {
        waitUntil(true);
        deadline_ = emscripten_get_now();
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

    // A key from the page, at any moment the program is asleep.
    bool key(std::string_view name) {
        if (name == kKeyCardKey) {
            helpAsked_ = true;
            return true;
        }
        const auto pc = pcKeyForBrowserKey(name);
        if (!pc) return false;
        if (inCard_) {
            cardClosed_ = true;  // the key that closes the card does nothing else
            return true;
        }
        keyboard_.appendKey(pc->character, pc->scanCode);
        return true;
    }

private:
    // What every wait does: the screen shown, then asleep until the deadline or, `forKey`, until
    // a key is in the buffer; the key card first whenever F1 came.
    void waitUntil(bool forKey) {
        draw(screen_);
        for (;;) {
            if (forKey && keyboard_.keyboardPending()) return;
            if (helpAsked_) {
                showHelp();
                continue;
            }
            sleep(forKey ? 0 : deadline_, forKey);
            if (!forKey && !helpAsked_) return;
        }
    }

    void sleep(double until, bool untilKey) {
        const double held = pageSleep(until, untilKey ? 1 : 0);
        // A hidden tab holds time as a terminal too small does: the deadline moves on by it.
        deadline_ += held - held_;
        held_ = held;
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
        const double heldFrom = emscripten_get_now();
        TextScreen card = screen_;
        drawHelpOverlay(card, CardReader::Page);
        inCard_ = true;
        cardClosed_ = false;
        drawn_ = false;
        draw(card);
        while (!cardClosed_ && !helpAsked_) sleep(0, true);
        helpAsked_ = false;
        inCard_ = false;
        drawn_ = false;
        draw(screen_);
        deadline_ += emscripten_get_now() - heldFrom;
    }

    TextScreen& screen_;
    KeyboardBuffer& keyboard_;
    double deadline_ = 0;
    double held_ = 0;  // the page's total of held time at the last wake
    bool helpAsked_ = false;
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

EMSCRIPTEN_KEEPALIVE int trijet_key(const char* key) { return gMachine && gMachine->key(key) ? 1 : 0; }

}  // extern "C"

}  // namespace trijet
