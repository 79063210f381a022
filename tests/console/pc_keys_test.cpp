#include "console/pc_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace trijet {
namespace {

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
