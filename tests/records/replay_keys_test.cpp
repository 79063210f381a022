/*
 * Checks the table of replay keys and what is derived from it: the lookup for a struck key, the
 * one-row hint, the help text and the JSON for a page. The expected strings are exact, so a
 * changed row shows up here.
 */
#include "records/replay_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace trijet {
namespace {

TEST(ReplayKeys, AKeyStruckFindsItsRowInEitherCaseAndNothingElseDoes) {
    struct Case {
        PcKey key;
        std::string_view keys;  // the row's; "" for none
    };
    // Letters match by character in either case, while x, K and Up show that a key without a row
    // gives null, compared below as an empty text.
    const Case cases[] = {
        {kKeySpace, "Space"},       {kKeyPadPlus, "+"},        {kKeyPadMinus, "-"},
        {PcKey{'.', 52}, "."},      {kKeyLeft, "Left"},        {kKeyRight, "Right"},
        {kKeyPgUp, "Page Up"},      {kKeyPgDn, "Page Down"},   {kKeyHome, "Home"},
        {PcKey{'t', 20}, "t"},      {PcKey{'T', 20}, "t"},     {PcKey{'C', 46}, "c"},
        {PcKey{'q', 16}, "q"},      {PcKey{'Q', 16}, "q"},     {kKeyUp, ""},
        {PcKey{'x', 45}, ""},       {PcKey{0, 0}, ""},         {PcKey{'K', 37}, ""},
        {PcKey{'n', 49}, "n"},      {PcKey{'P', 25}, "p"},
        {PcKey{0, 20}, ""},  // a scan code alone is not the letter
    };
    for (const Case& c : cases) {
        const ReplayKey* row = replayKeyFor(c.key);
        // The casts print the codes as numbers; a raw character 0 would be unreadable in the
        // message.
        EXPECT_EQ(row ? row->keys : std::string_view(), c.keys) << int(c.key.character) << "/" << int(c.key.scanCode);
    }
}

TEST(ReplayKeys, TheSeeksMoveBothWaysAndTheHelpFitsTheStatusRow) {
    long back = 0, on = 0;
    for (const ReplayKey& key : replayKeys()) {
        if (key.action != ReplayAction::Seek) continue;
        (key.frames < 0 ? back : on) += 1;
        // The sign gives the direction, and a zero would have been counted as forward above.
        EXPECT_NE(key.frames, 0) << key.keys;
    }
    EXPECT_EQ(back, 2);
    EXPECT_EQ(on, 2);
    EXPECT_EQ(replayKeysHint(), "Space+-. <> PgUp/Dn Home t n/p c q");
    std::string line;
    std::istringstream lines(replayKeysText());
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 80U) << line;
}

// The page gets every key it can honour, with a button where one is named.
TEST(ReplayKeys, ThePageGetsTheKeysAPageCanHonour) {
    const std::string json = replayKeysJson();
    // The label and the key name differ on purpose: browsers report this key as PageUp, without
    // the space.
    EXPECT_NE(json.find("{\"keys\":\"Page Up\",\"effect\":\"60 frames back\",\"button\":\"60 back\",\"key\":\"PageUp\"}"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.find("Ctrl-C"), std::string::npos);
    EXPECT_NE(json.find("\\\"no touchdown\\\""), std::string::npos) << "quotes escaped";
}

}  // namespace
}  // namespace trijet
