#include "app/manual_page.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless/script.h"

namespace trijet {
namespace {

TEST(ManualPage, TextIsEscapedForRoff) {
    struct Case {
        std::string text;
        std::string roff;
    };
    const Case cases[] = {
        {"--script FILE", "\\-\\-script FILE"},
        {"0-9", "0\\-9"},
        {".5 tons", "\\&.5 tons"},  // would be a request at the start of a line
        {"'s", "\\&'s"},
        {"a . b 's", "a . b 's"},
        {"C:\\dir", "C:\\edir"},
        {"0\u201359", "0\\[u2013]59"},
        {"KEY\u2026", "KEY\\[u2026]"},
        {"\U0001F6E9", "\\[u1F6E9]"},
        {"\xE2\x80", "\\[uFFFD]\\[uFFFD]"},  // cut short
        {"\x80x", "\\[uFFFD]x"},
    };
    for (const Case& c : cases) EXPECT_EQ(roffText(c.text), c.roff) << c.text;
}

// Every command the page describes is one the script reader knows.
TEST(ManualPage, ScriptCommandsAreTheReadersCommands) {
    ASSERT_FALSE(scriptCommandTable().empty());
    for (const ScriptCommandRow& row : scriptCommandTable()) {
        const std::string word(row.command.substr(0, row.command.find(' ')));
        std::istringstream in(word + "\n");
        try {
            readScript(in);
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.what.find("unknown command"), std::string::npos) << word;
        }
    }
}

}  // namespace
}  // namespace trijet
