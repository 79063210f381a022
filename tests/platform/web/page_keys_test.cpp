#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/web/browser_keys.h"

namespace trijet {
namespace {

bool has(const std::vector<PageKey>& keys, std::string_view name) {
    return std::any_of(keys.begin(), keys.end(), [name](const PageKey& k) { return k.name == name; });
}

// A key on the page goes in as a keyboard's key does: each must be one the page takes.
TEST(PageKeys, EveryKeyIsOneTheKeyboardPathTakes) {
    const auto keys = pageKeysOfCard();
    for (const PageKey& k : keys) {
        EXPECT_TRUE(k.key == kKeyCardKey || pcKeyForBrowserKey(k.key).has_value()) << k.name << " as " << k.key;
        EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [&k](const PageKey& o) { return o.name == k.name; }), 1)
            << k.name;
    }
}

// What the menu, the preparation and a flight need, by the card's names; and no Ctrl-C, which a
// page cannot send.
TEST(PageKeys, TheCardGivesEveryKeyAFlightNeeds) {
    const auto keys = pageKeysOfCard();
    for (const char* name : {"S", "T", "1", "3", "0", "9", ".", "Up", "Down", "Left", "Right", "Space", "Enter",
                             "Backspace", "F1", "Q", "Z", "K"}) {
        EXPECT_TRUE(has(keys, name)) << name;
    }
    for (const char* name : {"Ctrl-C", "any", "letter", "digits", "0-9", "arrow"}) EXPECT_FALSE(has(keys, name)) << name;
    EXPECT_EQ(pageKeysJson().substr(0, 25), "[{\"name\":\"S\",\"key\":\"s\"},{");
}

}  // namespace
}  // namespace trijet
