#include "console/pc_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace trijet {
namespace {

// One name per key and one key per name: a recording writes a key by its name and reads it back.
TEST(PcKeys, EachNamedKeyHasOneNameThatGivesItBack) {
    int named = 0;
    for (int character = 0; character < 256; ++character) {
        for (int scanCode = 0; scanCode < 256; ++scanCode) {
            const PcKey key{static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)};
            const std::string_view name = pcKeyName(key);
            if (name.empty()) continue;
            ++named;
            EXPECT_EQ(pcKeyForName(name), key) << name;
        }
    }
    // Up Down Left Right Home End PgUp PgDn Ins Del Pad5 Pad* Enter Backspace Space Tab Esc Quote F1-F10
    EXPECT_EQ(named, 28);
    EXPECT_EQ(pcKeyForName("F1"), functionKey(1));
    EXPECT_EQ(pcKeyForName("F10"), functionKey(10));
}

}  // namespace
}  // namespace trijet
