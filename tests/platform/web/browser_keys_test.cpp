#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

// The keys a pilot uses, by the browser's name for them, and the PC keystroke each must give.
TEST(BrowserKeys, PilotsKeysGiveTheirPcCodes) {
    struct Case {
        const char* key;
        uint8_t character;
        uint8_t scanCode;
    };
    const Case cases[] = {
        {"ArrowUp", 0, 72},   {"ArrowDown", 0, 80}, {"ArrowLeft", 0, 75}, {"ArrowRight", 0, 77},
        {" ", 32, 57},        {"Enter", 13, 28},    {"Backspace", 8, 14}, {"a", 'a', 30},
        {"S", 'S', 31},       {"t", 't', 20},       {"0", '0', 11},       {"1", '1', 2},
        {"9", '9', 10},       {".", '.', 52},       {"-", '-', 74},       {"+", '+', 78},
        {"PageUp", 0, 73},    {"End", 0, 79},       {"Clear", 0, 76},     {"Home", 0, 71},
        {"F2", 0, 60},        {"F10", 0, 68},       {"Escape", 27, 1},
    };
    for (const Case& c : cases) {
        const auto pc = pcKeyForBrowserKey(c.key);
        ASSERT_TRUE(pc.has_value()) << c.key;
        EXPECT_EQ(pc->character, c.character) << c.key;
        EXPECT_EQ(pc->scanCode, c.scanCode) << c.key;
    }
}

// Keys the page leaves to the browser: modifiers alone, characters beyond ASCII, unknown names,
// F1, which asks for the card instead of typing, and Tab, which leaves the cockpit.
TEST(BrowserKeys, OtherKeysAreLeftToTheBrowser) {
    for (const char* key : {"Shift", "Control", "Meta", "\xc3\xa9", "Dead", "Unidentified", "F1", "F11", "Tab", ""}) {
        EXPECT_FALSE(pcKeyForBrowserKey(key).has_value()) << key;
    }
}

}  // namespace
}  // namespace trijet
