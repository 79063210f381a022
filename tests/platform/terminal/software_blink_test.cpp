#include "platform/terminal/software_blink.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/terminal/terminal_machine.h"
#include "support/pty_child.h"

namespace trijet {
namespace {

using namespace std::chrono_literals;
using test_support::PtyChild;

TEST(BlinkBeat, ShowsForAFifthOfASecondThenHidesForAFifth) {
    const BlinkBeat::Clock::time_point start{100s};
    const BlinkBeat beat(start);
    struct Case {
        std::chrono::milliseconds after;
        bool shown;
        std::chrono::milliseconds nextChange;
    };
    const Case cases[] = {
        {0ms, true, 200ms},    {199ms, true, 200ms},   {200ms, false, 400ms},
        {399ms, false, 400ms}, {400ms, true, 600ms},   {800ms, true, 1000ms},  {1000ms, false, 1200ms},
        {-5ms, true, 200ms},  // before the start: as at the start
    };
    for (const Case& c : cases) {
        EXPECT_EQ(beat.shownAt(start + c.after), c.shown) << c.after.count();
        EXPECT_EQ(beat.nextChange(start + c.after), start + c.nextChange) << c.after.count();
    }
}

TEST(BlinkBeat, AnyCellBlinksLooksAtTheBlinkBitOfAttributesOnly) {
    std::array<uint8_t, kCellBytes> cells{};
    cells[0] = 0x80;  // a character code
    EXPECT_FALSE(anyCellBlinks(cells));
    cells[kCellBytes - 1] = 0x82;
    EXPECT_TRUE(anyCellBlinks(cells));
}

// The terminal machine on a pseudo-terminal of type `term`, with a blinking full block at the top
// left and a steady one below it, waiting in frames or for a key until Ctrl-C. Status 5 when the
// emulated screen changed meanwhile.
int showBlinkingBlock(const char* term, bool waitForKeys) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    Console con;
    con.screen.writeScreenByte(0, 0xDB);
    con.screen.writeScreenByte(1, 0x82);
    con.screen.writeScreenByte(160, 0xB2);
    const auto cells = con.screen.cells();
    TerminalMachine machine(con.screen, con.keyboard);
    if (!machine.open().empty()) return 3;
    try {
        for (;;) {
            if (waitForKeys) {
                machine.waitForKey();
                con.keyboard.flushKeyboard();
            } else {
                machine.wait(190);
            }
            if (con.screen.cells() != cells) return 5;
        }
    } catch (const QuitProgram& quit) {
        machine.close();
        return con.screen.cells() != cells ? 5 : quit.status;
    }
}

// A select-graphic-rendition sequence whose last parameter is 5 (blink): ESC [ n ; … ; 5 m.
bool hasBlinkAttribute(const std::string& text) {
    for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
        if (end >= text.size() || text[end] != 'm') continue;
        const std::string parameters = text.substr(at + 2, end - at - 2);
        const std::size_t last = parameters.rfind(';');
        if (parameters.find(";;") != std::string::npos || (!parameters.empty() && parameters[0] == ';')) continue;
        if (parameters.substr(last == std::string::npos ? 0 : last + 1) == "5") return true;
    }
    return false;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// xterm-color has no blink attribute: the machine blinks the cell itself, drawing the block every
// 0.4 s, while it waits for a frame or for a key. xterm-256color blinks by itself.
TEST(SoftwareBlink, ATerminalWithoutBlinkGetsItFromTheMachine) {
    struct Case {
        const char* term;
        bool waitForKeys;
        std::size_t fewestBlocks, mostBlocks;
    };
    const Case cases[] = {
        {"xterm-color", false, 3, 5},
        {"xterm-color", true, 3, 5},
        {"xterm-256color", false, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.term) + (c.waitForKeys ? " waiting for a key" : " in frames");
        PtyChild child([&] { return showBlinkingBlock(c.term, c.waitForKeys); });
        ASSERT_TRUE(child.started());
        // From the first picture on, 1.3 s: the block is drawn again at 0.4, 0.8 and 1.2 s.
        ASSERT_TRUE(child.readUntil("\u2593")) << name;
        const std::string shown = child.readFor(1300ms);
        ASSERT_TRUE(child.type("\x03"));
        EXPECT_EQ(child.exitStatus(), 0) << name << " (5: the emulated screen changed)";
        const std::size_t blocks = count(shown, "\u2588");
        EXPECT_GE(blocks, c.fewestBlocks) << name;
        EXPECT_LE(blocks, c.mostBlocks) << name;
        EXPECT_EQ(count(shown, "\u2593"), 1u) << name << ": the steady cell is drawn once";
        const bool blinkAttribute = hasBlinkAttribute(shown);
        EXPECT_EQ(blinkAttribute, c.fewestBlocks == 1) << name << ": the terminal's blink attribute";
    }
}

}  // namespace
}  // namespace trijet
