#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/script.h"
#include "platform/terminal_mapping.h"

namespace trijet {
namespace {

// The keys that `type WORD` gives.
std::vector<PcKey> typed(const std::string& word) {
    std::istringstream in("type " + word + "\n");
    return readScript(in).at(0).keys;
}

// A recording writes every key it saw with scriptWordForKey: each key the terminal can give must
// come back from that word exactly, character and scan code.
TEST(PcKeys, EveryKeyTheTerminalGivesHasAScriptWordThatGivesItBack) {
    std::vector<PcKey> keys;
    for (int byte = 0; byte < 256; ++byte) {
        if (auto key = pcKeyForTerminalByte(byte)) keys.push_back(*key);
    }
    for (int k = 0; k <= static_cast<int>(TerminalKey::F10); ++k) keys.push_back(pcKeyForTerminalKey(TerminalKey(k)));
    ASSERT_GT(keys.size(), 100u);
    for (const PcKey& key : keys) {
        const std::string word = scriptWordForKey(key);
        ASSERT_FALSE(word.empty()) << "character " << int(key.character) << " scan code " << int(key.scanCode);
        const std::vector<PcKey> back = typed(word);
        ASSERT_EQ(back.size(), 1u) << word;
        EXPECT_EQ(back[0].character, key.character) << word;
        EXPECT_EQ(back[0].scanCode, key.scanCode) << word;
    }
}

TEST(PcKeys, WordsAreNamesLettersDigitsOrAQuotedCharacter) {
    struct Case {
        PcKey key;
        std::string word;
    };
    const Case cases[] = {
        {{'t', 20}, "t"},         {{'T', 20}, "T"},      {{'7', 8}, "7"},      {{13, 28}, "Enter"},
        {{32, 57}, "Space"},      {kKeyPad5, "Pad5"},    {{'*', 55}, "Pad*"},  {{'*', 9}, "\"*\""},
        {{'"', 40}, "Quote"},     {{'.', 52}, "\".\""},  {{'-', 74}, "\"-\""}, {{0, 68}, "F10"},
        {{'t', 21}, ""},  // no key types t with Y's scan code
        {{0, 90}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(scriptWordForKey(c.key), c.word) << c.word;
}

}  // namespace
}  // namespace trijet
