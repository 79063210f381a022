#include "console/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace trijet {
namespace {

// Decodes one UTF-8 sequence; returns the code point, or -1 unless `text` is exactly one.
long singleCodePoint(std::string_view text) {
    if (text.empty()) return -1;
    auto b = static_cast<unsigned char>(text[0]);
    // The leading bits of the first byte give the length: 0xE2 starts with 1110, so three bytes
    // are expected. A continuation byte in first place gives 0 and is refused.
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() != length) return -1;
    // The mask keeps the payload bits of the first byte. For E2 94 82 that leaves 2; adding six
    // bits from each further byte gives 0x94 and then 0x2502.
    long cp = length == 1 ? b : b & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

TEST(Cp437, GlyphsAtLandmarksOfTheTable) {
    struct Case {
        uint8_t code;
        long codePoint;
    };
    const Case cases[] = {
        {0x00, 0x0020}, {0x01, 0x263A}, {0x0F, 0x263C}, {0x10, 0x25BA}, {0x18, 0x2191},
        {0x1F, 0x25BC}, {'A', 'A'},     {0x7E, '~'},    {0x7F, 0x2302}, {0x80, 0x00C7},
        {0x9F, 0x0192}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xCD, 0x2550},
        {0xDB, 0x2588}, {0xDF, 0x2580}, {0xE0, 0x03B1}, {0xF8, 0x00B0}, {0xFE, 0x25A0},
        {0xFF, 0x00A0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(singleCodePoint(cp437Glyph(c.code)), c.codePoint) << "code " << int(c.code);
}

TEST(Cp437, EveryGlyphIsOneCodePointAndPrintableAsciiIsItself) {
    for (int code = 0; code < 256; ++code) {
        auto glyph = cp437Glyph(static_cast<uint8_t>(code));
        long cp = singleCodePoint(glyph);
        // Holds for the codes below 0x20 too: they must map to visible symbols or a blank, not to
        // control characters.
        EXPECT_GE(cp, 0x20) << "code " << code;
        if (code >= 0x20 && code < 0x7F) {
            EXPECT_EQ(cp, code);
        }
    }
}

TEST(Cp437, AsciiStandInsArePrintableAndShapeAlike) {
    for (int code = 0; code < 256; ++code) {
        char c = cp437Ascii(static_cast<uint8_t>(code));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "code " << code;
        if (code >= 0x20 && code < 0x7F) {
            EXPECT_EQ(c, static_cast<char>(code));
        }
    }
    struct Case {
        uint8_t code;
        char ascii;
    };
    const Case cases[] = {
        {0x00, ' '}, {0x18, '^'}, {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'}, {0x1E, '^'},
        {0x1F, 'v'}, {0x82, 'e'}, {0xB2, '#'}, {0xB3, '|'}, {0xBA, '|'}, {0xBF, '+'},
        {0xC4, '-'}, {0xCD, '='}, {0xCE, '+'}, {0xDA, '+'}, {0xDB, '#'}, {0xDF, '#'},
        {0xF8, 'o'}, {0xFE, '#'}, {0xFF, ' '},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437Ascii(c.code), c.ascii) << "code " << int(c.code);
}

}  // namespace
}  // namespace trijet
