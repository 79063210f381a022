/*
 * Checks the tables and small rules between a terminal and the emulated PC: typed bytes and named
 * keys become a character with a scan code, and attribute bytes become a look. It also checks when
 * a run of empty reads means that the terminal has gone. The last test joins the key mapping to
 * the script format by turning each key into a word and reading that word back.
 */
#include "platform/terminal/terminal_mapping.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/pc_keys.h"
#include "core/script_format.h"
#include "support/script_commands.h"

namespace trijet {
namespace {

struct KeyCase {
    int byte;
    uint8_t character;
    uint8_t scanCode;
};

TEST(TerminalMapping, TypedBytesBecomePcKeystrokes) {
    // Both '\\r' and '\\n' give Enter (13, 28), and both 127 and '\\b' give Backspace (8, 14),
    // since terminals differ in which one they send. '-' has scan code 74, the same as KeypadMinus
    // below.
    const KeyCase cases[] = {
        {'a', 'a', 30}, {'A', 'A', 30}, {'b', 'b', 48}, {'c', 'c', 46}, {'d', 'd', 32},
        {'e', 'e', 18}, {'f', 'f', 33}, {'g', 'g', 34}, {'h', 'h', 35}, {'i', 'i', 23},
        {'j', 'j', 36}, {'k', 'k', 37}, {'l', 'l', 38}, {'m', 'm', 50}, {'N', 'N', 49},
        {'o', 'o', 24}, {'p', 'p', 25}, {'q', 'q', 16}, {'r', 'r', 19}, {'s', 's', 31},
        {'t', 't', 20}, {'u', 'u', 22}, {'v', 'v', 47}, {'w', 'w', 17}, {'x', 'x', 45},
        {'y', 'y', 21}, {'Z', 'Z', 44}, {'1', '1', 2},  {'9', '9', 10}, {'0', '0', 11},
        {' ', 32, 57},  {'\r', 13, 28}, {'\n', 13, 28}, {127, 8, 14},   {'\b', 8, 14},
        {'-', '-', 74}, {'+', '+', 78}, {'.', '.', 52}, {',', ',', 51}, {'/', '/', 53},
        {';', ';', 39}, {'[', '[', 26}, {27, 27, 1},
    };
    for (const auto& c : cases) {
        auto key = pcKeyForTerminalByte(c.byte);
        // Stops the test here, because the lines below dereference the key.
        ASSERT_TRUE(key.has_value()) << "byte " << c.byte;
        EXPECT_EQ(key->character, c.character) << "byte " << c.byte;
        EXPECT_EQ(key->scanCode, c.scanCode) << "byte " << c.byte;
    }
}

TEST(TerminalMapping, BytesNoPcKeyGivesAreDropped) {
    // The quit character is among those dropped, so it never turns into a keystroke.
    for (int byte : {0, 1, kQuitCharacter, 31, 128, 200, 255}) {
        EXPECT_FALSE(pcKeyForTerminalByte(byte).has_value()) << "byte " << byte;
    }
}

TEST(TerminalMapping, NamedKeysBecomePcKeystrokes) {
    struct Case {
        TerminalKey key;
        uint8_t character;
        uint8_t scanCode;
    };
    // Keys with character 0, such as the arrows, can be told apart only by their scan code.
    const Case cases[] = {
        {TerminalKey::Up, 0, 72},          {TerminalKey::Down, 0, 80},
        {TerminalKey::Left, 0, 75},        {TerminalKey::Right, 0, 77},
        {TerminalKey::PageUp, 0, 73},      {TerminalKey::End, 0, 79},
        {TerminalKey::Home, 0, 71},        {TerminalKey::PageDown, 0, 81},
        {TerminalKey::Insert, 0, 82},      {TerminalKey::Delete, 0, 83},
        {TerminalKey::Enter, 13, 28},      {TerminalKey::Backspace, 8, 14},
        {TerminalKey::KeypadCentre, 0, 76}, {TerminalKey::KeypadMinus, '-', 74},
        {TerminalKey::KeypadPlus, '+', 78}, {TerminalKey::KeypadStar, '*', 55},
        {TerminalKey::KeypadSlash, '/', 53}, {TerminalKey::F1, 0, 59},
        {TerminalKey::F10, 0, 68},
    };
    for (const auto& c : cases) {
        PcKey key = pcKeyForTerminalKey(c.key);
        EXPECT_EQ(key.character, c.character) << "key " << static_cast<int>(c.key);
        EXPECT_EQ(key.scanCode, c.scanCode) << "key " << static_cast<int>(c.key);
    }
}

TEST(TerminalMapping, AttributesTakeTheirLookFromTheBits) {
    struct Case {
        uint8_t attribute;
        CellLook look;
    };
    // Fields that a case doesn't name keep their defaults. 0x77 has the same colour in front and
    // behind, so it is invisible as well as reverse, and 0x1F counts as reverse though its
    // background is not 7. 0x82 blinks through its top bit alone.
    const Case cases[] = {
        {0x07, {}},
        {0x70, {.reverse = true}},
        {0x0F, {.bold = true}},
        {0xF0, {.reverse = true, .blink = true}},
        {0x82, {.blink = true}},
        {0x00, {.invisible = true}},
        {0x08, {.bold = true, .invisible = true}},
        {0x77, {.reverse = true, .invisible = true}},
        {0x1F, {.bold = true, .reverse = true}},
        {0x01, {}},
    };
    for (const auto& c : cases) {
        // The cast makes the message print a number; a uint8_t would print as a character.
        EXPECT_EQ(cellLookFor(c.attribute), c.look) << "attribute 0x" << std::hex << int(c.attribute);
    }
}

// Reads that the terminal said would find something: 'e' found nothing, 'k' found a key; 's' is a
// wake-up for a signal instead of a read.
TEST(EmptyReads, ThreeEmptyInARowMeanTheTerminalHasGone) {
    struct Case {
        const char* reads;
        int goneAt;  // the read after which the terminal has gone; -1: it has not
    };
    const Case cases[] = {
        {"eee", 2}, {"ee", -1}, {"keee", 3}, {"eekee", -1}, {"eekeee", 5}, {"eesee", -1},
    };
    for (const Case& c : cases) {
        EmptyReads reads;
        int goneAt = -1;
        // Stops at the first read that reports the terminal gone, so goneAt is that read's index.
        // In "eekeee" the key ends the first run of two, and the third empty read after it is at
        // index 5.
        for (int i = 0; c.reads[i] != '\0' && goneAt < 0; ++i) {
            if (c.reads[i] == 's') {
                // A wake-up breaks the run just as a key does: "eesee" has four empty reads but no
                // three in a row.
                reads.reset();
            } else if (reads.goneAfter(c.reads[i] == 'k')) {
                goneAt = i;
            }
        }
        EXPECT_EQ(goneAt, c.goneAt) << c.reads;
    }
}

// The keys that `type WORD` gives.
std::vector<PcKey> typed(const std::string& word) {
    std::istringstream in("type " + word + "\n");
    // at(0) throws when no command was read, which fails the test instead of reading past the end.
    return test_support::scriptCommands(in).at(0).keys;
}

// A recording writes every key it saw with scriptWordForKey: each key the terminal can give must
// come back from that word exactly, character and scan code.
TEST(TerminalMapping, EveryKeyTheTerminalGivesHasAScriptWordThatGivesItBack) {
    std::vector<PcKey> keys;
    for (int byte = 0; byte < 256; ++byte) {
        if (auto key = pcKeyForTerminalByte(byte)) keys.push_back(*key);
    }
    // Walks the enumerators by value, so it relies on F10 being the last one and on there being no
    // gaps; a key added after F10 would not be covered.
    for (int k = 0; k <= static_cast<int>(TerminalKey::F10); ++k) keys.push_back(pcKeyForTerminalKey(TerminalKey(k)));
    // Guards against a mapping that gives few keys, with which the loop below would pass while
    // checking little.
    ASSERT_GT(keys.size(), 100u);
    for (const PcKey& key : keys) {
        const std::string word = scriptWordForKey(key);
        // An empty word means that no script word gives this key, and it would leave `type` with
        // nothing to read.
        ASSERT_FALSE(word.empty()) << "character " << int(key.character) << " scan code " << int(key.scanCode);
        const std::vector<PcKey> back = typed(word);
        // A word that gave several keys would replay as extra keystrokes; the check also makes
        // back[0] valid below.
        ASSERT_EQ(back.size(), 1u) << word;
        EXPECT_EQ(back[0].character, key.character) << word;
        EXPECT_EQ(back[0].scanCode, key.scanCode) << word;
    }
}

}  // namespace
}  // namespace trijet
