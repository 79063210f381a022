#include "console/text_limits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace trijet {
namespace {

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(VisibleText, HostileTextIsShownEscapedAndCut) {
    struct Case {
        std::string text;
        std::size_t most;
        std::string shown;
    };
    const std::string longPath = "/home/" + std::string(300, 'p') + "/build/release/practice/ams24.rec";
    const Case cases[] = {
        // Plain text, ASCII or not, passes as it is.
        {"", kShownBytes, ""},
        {"ASD 24", kShownBytes, "ASD 24"},
        {"Z\xC3\xBCrich \xE2\x9C\x88 \xF0\x9F\x98\x80", kShownBytes, "Z\xC3\xBCrich \xE2\x9C\x88 \xF0\x9F\x98\x80"},
        {"\xC2\xA0~", kShownBytes, "\xC2\xA0~"},  // the first code point after the C1 controls
        // What a terminal would obey: the clipboard (OSC 52), the title (OSC 2), the cursor, a bell.
        {"\033]52;c;cm0gLXJmIH4K\007", kShownBytes, "\\x1b]52;c;cm0gLXJmIH4K\\x07"},
        {"\033]2;owned\033\\", kShownBytes, "\\x1b]2;owned\\x1b\\\\"},
        {"\033[?25l", kShownBytes, "\\x1b[?25l"},
        {"a\tb\nc\r\x7f", kShownBytes, "a\\x09b\\x0ac\\x0d\\x7f"},
        {std::string("nul\0", 4), kShownBytes, "nul\\x00"},
        // A backslash is escaped, so an escape in the text is not taken for one made here.
        {"\\x1b", kShownBytes, "\\\\x1b"},
        // C1 controls: as characters (CSI, NEL) and as lone bytes.
        {"\xC2\x9B" "31m\xC2\x85", kShownBytes, "\\u009b31m\\u0085"},
        {"\x9b" "31m", kShownBytes, "\\x9b31m"},
        // Not UTF-8: a lone continuation, a cut sequence, overlong forms, a surrogate, beyond U+10FFFF.
        {"\x80", kShownBytes, "\\x80"},
        {"\xE2\x82!", kShownBytes, "\\xe2\\x82!"},
        {"\xC0\xAF", kShownBytes, "\\xc0\\xaf"},
        {"\xE0\x80\xAF", kShownBytes, "\\xe0\\x80\\xaf"},
        {"\xED\xA0\x80", kShownBytes, "\\xed\\xa0\\x80"},
        {"\xF4\x90\x80\x80", kShownBytes, "\\xf4\\x90\\x80\\x80"},
        {"\xFF\xFE", kShownBytes, "\\xff\\xfe"},
        // Long text is cut, never inside a character or an escape, and its length said.
        {std::string(40, 'x'), kShownBytes, std::string(40, 'x')},
        {std::string(60, 'x'), kShownBytes, std::string(40, 'x') + "... (60 bytes)"},
        {"x" + repeated("\xC3\xA4", 30), kShownBytes, "x" + repeated("\xC3\xA4", 19) + "... (61 bytes)"},
        {std::string(39, 'a') + "\033", kShownBytes, std::string(39, 'a') + "... (40 bytes)"},
        {repeated("\033", 15), kShownBytes, repeated("\\x1b", 10) + "... (15 bytes)"},
        {"abc", 2, "ab... (3 bytes)"},
        {"x", 0, "... (1 byte)"},
        // A file name is never cut; escaped whole.
        {longPath, kWholeText, longPath},
        {"/tmp/\033[2J" + std::string(100, 'q') + ".rec", kWholeText, "/tmp/\\x1b[2J" + std::string(100, 'q') + ".rec"},
    };
    for (const Case& c : cases) EXPECT_EQ(visibleText(c.text, c.most), c.shown) << c.text;
    EXPECT_EQ(visibleName(longPath), longPath);
}

TEST(VisibleText, EveryByteAloneIsItselfOnlyWhenPrintableAscii) {
    for (int b = 0; b < 256; ++b) {
        const std::string text(1, static_cast<char>(b));
        const std::string shown = visibleText(text);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            EXPECT_EQ(shown, text) << b;
        } else if (b != '\\') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", b);
            EXPECT_EQ(shown, escape) << b;
        }
    }
}

}  // namespace
}  // namespace trijet
