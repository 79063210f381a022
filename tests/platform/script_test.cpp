/*
 * Feeds scripts to readScript from string streams and checks either the commands it returns or the
 * ScriptError it throws. The first test reads one script that uses five commands and looks at
 * their kinds, numbers, keys and line numbers. The second runs a table of bad scripts, each tied
 * to one line and one exact message.
 */
#include "platform/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace trijet {
namespace {

TEST(ReadScript, CommandsCommentsAndKeys) {
    std::istringstream in(
        "# a comment line\n"
        "\n"
        "clock 42\n"
        "type s S Up \"3#0\" Enter   # trailing comment\n"
        "wait 1900\n"
        "frame 16\n"
        "dump\n");
    auto commands = readScript(in);
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Clock);
    EXPECT_EQ(commands[0].number, 42);
    EXPECT_EQ(commands[0].line, 3);
    const auto& keys = commands[1].keys;
    // s, S, Up, the three characters inside the quotes and Enter make seven; the trailing comment
    // adds none.
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[0].character, 's');
    EXPECT_EQ(keys[1].character, 'S');
    EXPECT_EQ(keys[0].scanCode, keys[1].scanCode);  // case changes the character only
    EXPECT_EQ(keys[2].character, 0);
    EXPECT_EQ(keys[2].scanCode, 72);
    EXPECT_EQ(keys[3].character, '3');
    EXPECT_EQ(keys[4].character, '#');  // inside quotes, not a comment
    EXPECT_EQ(keys[5].character, '0');
    EXPECT_EQ(keys[6].scanCode, 28);
    EXPECT_EQ(commands[2].number, 1900);
    EXPECT_EQ(commands[3].kind, ScriptCommand::Kind::Frame);
    EXPECT_EQ(commands[4].kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(commands[4].line, 7);
}

TEST(ReadScript, ErrorsNameTheirLine) {
    struct Case {
        std::string script;
        int line;
        std::string what;
    };
    // "wait x" fails as a number, while "wait -5" is read as one and fails on its range.
    const Case cases[] = {
        {"dump\nfly 3\n", 2, "unknown command 'fly'"},
        {"clock 60\n", 1, "clock: 60 is outside 0 to 59"},
        {"clock\n", 1, "clock takes one number"},
        {"\n\nwait x\n", 3, "wait: 'x' is not a whole number"},
        {"wait -5\n", 1, "wait: -5 is outside 0 to 1000000000"},
        {"frame 0\n", 1, "frame: 0 is outside 1 to 32767"},
        {"frame 3 4\n", 1, "frame takes one number"},
        {"type\n", 1, "type needs at least one key"},
        {"type Foo\n", 1, "unknown key 'Foo'"},
        {"type \"abc\n", 1, "unterminated string"},
        {"type \"\"\n", 1, "empty string"},
        {"dump now\n", 1, "dump takes nothing"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.script);
        try {
            readScript(in);
            // Reached only when readScript did not throw; without it an accepted bad script would
            // pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line, c.line) << c.script;
            EXPECT_EQ(e.what, c.what) << c.script;
        }
    }
}

}  // namespace
}  // namespace trijet
