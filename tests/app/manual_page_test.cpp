/*
 * Checks the manual page's roff escaping, and its script commands against the script reader. The
 * limits in the command table's text are compared with the reader's constants, and its command
 * words are fed to the reader itself.
 */
#include "app/manual_page.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/machine.h"
#include "core/script_format.h"

namespace trijet {
namespace {

TEST(ManualPage, TextIsEscapedForRoff) {
    struct Case {
        std::string text;
        std::string roff;
    };
    // Bytes that are not valid UTF-8 become U+FFFD one by one: the two of a cut-short sequence
    // give two, and a stray 0x80 gives one, leaving the x after it.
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

// The limits the page gives are those the script reader holds a script to.
TEST(ManualPage, ScriptLimitsAreTheReadersLimits) {
    auto meaningOf = [](std::string_view command) {
        for (const ScriptCommandRow& row : scriptCommandTable()) {
            if (row.command == command) return std::string(row.meaning);
        }
        // This does not stop the test; the empty string returned makes the caller's search fail as
        // well.
        ADD_FAILURE() << "no row " << command;
        return std::string();
    };
    std::string keys = "at most ";
    keys.append(std::to_string(kMostKeysTyped)).append(" keys");
    std::string pending = "finds ";
    pending.append(std::to_string(kMostKeysTyped)).append(" pending");
    std::string waits = std::to_string(kPassesPerSecond);
    waits.append(" make a second; N up to ").append(std::to_string(kLongestScriptWait));
    EXPECT_NE(meaningOf("type KEY\u2026").find(keys), std::string::npos);
    EXPECT_NE(meaningOf("press KEY\u2026").find(pending), std::string::npos);
    EXPECT_NE(meaningOf("wait N").find(waits), std::string::npos);
}

// Every command the page describes is one the script reader knows.
TEST(ManualPage, ScriptCommandsAreTheReadersCommands) {
    ASSERT_FALSE(scriptCommandTable().empty());
    for (const ScriptCommandRow& row : scriptCommandTable()) {
        // The row "wait N" gives "wait"; without a space, find returns npos and the whole row is
        // the word.
        const std::string word(row.command.substr(0, row.command.find(' ')));
        std::istringstream in(word + "\n");
        try {
            Script::read(in);
        } catch (const ScriptError& e) {
            // A bare word may be refused for want of its arguments; only an unknown command counts
            // here.
            EXPECT_EQ(e.what.find("unknown command"), std::string::npos) << word;
        }
    }
}

}  // namespace
}  // namespace trijet
