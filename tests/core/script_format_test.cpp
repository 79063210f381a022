/*
 * Checks the text form of pilot scripts in both directions: script text parsed into commands, and
 * keys, waits and settings written out as script lines. Reading goes through Script::read,
 * directly or by way of the support helper, and a refused script surfaces as a ScriptError whose
 * line and message are compared with a table. The limit tests feed the same tables through small
 * custom limits as well as the defaults. The last test joins the two halves by handing the
 * writer's lines to the reader and comparing the commands. The tests share no state, so they can
 * run in any order.
 */
#include "core/script_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/state_fields.h"
#include "support/script_commands.h"

namespace trijet {
namespace {

// `text` handed out `size` bytes at a time.
Script::Pieces piecesOf(std::string_view text, std::size_t size) {
    // The lambda keeps its own view and shortens it on each call, so "dump" with size 3 gives
    // "dum", "p", then empty pieces from there on. A size of 0 would give empty pieces from the
    // start. The view owns nothing: the string behind it must outlive the reading.
    return [text, size]() mutable {
        const std::string_view piece = text.substr(0, size);
        text.remove_prefix(piece.size());
        return piece;
    };
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST(ReadScript, CommandsCommentsAndKeys) {
    std::istringstream in(
        "# a comment line\n"
        "\n"
        "clock 42\n"
        "type s S Up \"3#0\" Enter   # trailing comment\n"
        "wait 1900\n"
        "press Pad5 F1\n"
        "frame 16\n"
        "dump\n"
        "show payload altitudeFt\n");
    auto commands = test_support::scriptCommands(in);
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Clock);
    EXPECT_EQ(commands[0].number, 42);
    EXPECT_EQ(commands[0].line, 3);
    const auto& keys = commands[1].keys;
    // The quoted word yields one key per character: s, S, Up, then 3, # and 0, then Enter make
    // seven. The trailing comment adds none.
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
    EXPECT_EQ(commands[3].kind, ScriptCommand::Kind::Press);
    ASSERT_EQ(commands[3].keys.size(), 2u);
    EXPECT_EQ(commands[3].keys[0].scanCode, 76);
    EXPECT_EQ(commands[3].keys[1].scanCode, 59);
    // Taking out the press moves the later commands down one place, so frame is now at 3, dump at
    // 4 and show at 5. The reference `keys` points at element 1, before the erased one, and stays
    // valid.
    commands.erase(commands.begin() + 3);
    EXPECT_EQ(commands[3].kind, ScriptCommand::Kind::Frame);
    EXPECT_EQ(commands[4].kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(commands[4].line, 8);
    EXPECT_EQ(commands[5].kind, ScriptCommand::Kind::Show);
    ASSERT_EQ(commands[5].fields.size(), 2u);
    // A show command holds indexes into stateFields(), not names, so the check goes through that
    // table to get the name back.
    EXPECT_EQ(stateFields()[commands[5].fields[0]].name, "payload");
    EXPECT_EQ(stateFields()[commands[5].fields[1]].name, "altitudeFt");
}

TEST(ReadScript, ErrorsNameTheirLine) {
    struct Case {
        std::string script;
        int line;
        std::string what;
    };
    // Two cut lengths worked out: "fly" and 60 x are 63 bytes, of which 3 + 37 = 40 are shown. An
    // x and 30 two-byte characters are 61 bytes; 19 of them end at byte 39 and a twentieth would
    // end at 41, so the cut falls at 39. The key limit counts keys, not words: ten quoted digits
    // and six letters make 16.
    const Case cases[] = {
        {"dump\nfly 3\n", 2, "unknown command 'fly'"},
        {"clock 60\n", 1, "clock: 60 is outside 0 to 59"},
        {"clock\n", 1, "clock takes one number"},
        {"\n\nwait x\n", 3, "wait: 'x' is not a whole number"},
        {"wait -5\n", 1, "wait: -5 is outside 0 to 1000000000"},
        {"frame 0\n", 1, "frame: 0 is outside 1 to 32767"},
        {"frame 3 4\n", 1, "frame takes one number"},
        {"type\n", 1, "type needs at least one key"},
        {"press\n", 1, "press needs at least one key"},
        {"press \"1234567890\" a b c d e f\n", 1, "press carries at most 15 keys (what the keyboard holds); this one has 16"},
        {"type Foo\n", 1, "unknown key 'Foo'"},
        {"type \"abc\n", 1, "unterminated string"},
        {"type \"\"\n", 1, "empty string"},
        {"dump now\n", 1, "dump takes nothing"},
        {"type \"1234567890\" a b c d e f\n", 1, "type carries at most 15 keys (what the keyboard holds); this one has 16"},
        {"type \"\xC3\xA4\"\n", 1, "no key types '\xC3\xA4' (U+00E4)"},
        {"type \"ok\x01\"\n", 1, "no key types U+0001"},
        {"type \"\xE2\x82\"\n", 1, "no key types the byte 0xE2, which is not UTF-8"},
        {"show\n", 1, "show needs at least one field name"},
        {"dump\nshow altitudeFt Altitudeft\n", 2, "show: the flight state has no field 'Altitudeft'"},
        // Input repeated in a message is cut after 40 bytes, never inside a character, and
        // shown escaped.
        {"fly" + std::string(60, 'x') + "\n", 1, "unknown command 'fly" + std::string(37, 'x') + "... (63 bytes)'"},
        {"type x" + repeated("\xC3\xA4", 30) + "\n", 1, "unknown key 'x" + repeated("\xC3\xA4", 19) + "... (61 bytes)'"},
        {"clock 20\n\033]52;c;cm0gLXJmIH4K\007\n", 2, "unknown command '\\x1b]52;c;cm0gLXJmIH4K\\x07'"},
        {"type \x9b\n", 1, "unknown key '\\x9b'"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.script);
        try {
            Script::read(in);
            // This failure does not leave the test, so one wrongly accepted script still lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line, c.line) << c.script;
            EXPECT_EQ(e.what, c.what) << c.script;
        }
    }
}

TEST(ReadScript, LinesAndScriptsBeyondTheLimitsAreErrorsNamingTheLine) {
    struct Case {
        std::string script;
        // The first number limits one line and the second the whole script, both in bytes; empty
        // braces take the defaults.
        ScriptLimits limits;
        int line;  // 0: accepted
        std::string what;
    };
    const std::string comment = "# " + std::string(65534, 'x');  // 64 KiB, across the reader's chunks
    const Case cases[] = {
        {"dump\n" + comment + "\ndump\n", {}, 0, ""},
        {"dump\n" + comment + "x\ndump\n", {}, 2, "the line is longer than 64 KiB"},
        {"dump\n" + comment + "x", {}, 2, "the line is longer than 64 KiB"},
        {std::string(3 * 65536, '\0'), {}, 1, "the line is longer than 64 KiB"},
        {"dump\n\n#2345678\ndump\n", {8, 64}, 0, ""},
        {"dump\n\n#23456789\ndump\n", {8, 64}, 3, "the line is longer than 8 bytes"},
        {repeated("dump\n", 6) + "#d", {8, 32}, 0, ""},  // 32 bytes
        {repeated("dump\n", 6) + "#du", {8, 32}, 7, "the script is longer than 32 bytes"},
        {repeated("dump\n", 6) + "#d\n", {8, 32}, 7, "the script is longer than 32 bytes"},
    };
    // However the bytes come (a stream's chunks, the text whole, pieces of any size), the same
    // line is named.
    const std::function<Script(const Case&)> reads[] = {
        [](const Case& c) {
            std::istringstream in(c.script);
            return Script::read(in, c.limits);
        },
        [](const Case& c) { return Script::read(c.script, c.limits); },
        [](const Case& c) { return Script::read(piecesOf(c.script, 1), c.limits); },
        [](const Case& c) { return Script::read(piecesOf(c.script, 7), c.limits); },
    };
    for (const Case& c : cases) {
        for (std::size_t way = 0; way < std::size(reads); ++way) {
            try {
                reads[way](c);
                // Getting here without a throw is right just for the cases marked 0; for the
                // others it means that an over-long script was accepted.
                EXPECT_EQ(c.line, 0) << "accepted, way " << way << ": " << c.script.substr(0, 40);
            } catch (const ScriptError& e) {
                EXPECT_EQ(e.line, c.line) << "way " << way << ": " << c.script.substr(0, 40);
                EXPECT_EQ(e.what, c.what) << "way " << way << ": " << c.script.substr(0, 40);
            }
        }
    }
}

TEST(WriteScript, KeyWordsAreNamesLettersDigitsOrAQuotedCharacter) {
    struct Case {
        PcKey key;
        std::string word;
    };
    // Character and scan code together choose the word: '*' with code 55 is Pad*, while '*' with
    // code 9 is the quoted character. An empty word means that the key cannot be written in a
    // script.
    const Case cases[] = {
        {{'t', 20}, "t"},         {{'T', 20}, "T"},      {{'7', 8}, "7"},      {{13, 28}, "Enter"},
        {{32, 57}, "Space"},      {kKeyPad5, "Pad5"},    {{'*', 55}, "Pad*"},  {{'*', 9}, "\"*\""},
        {{'"', 40}, "Quote"},     {{'.', 52}, "\".\""},  {{'-', 74}, "\"-\""}, {{0, 68}, "F10"},
        {{'t', 21}, ""},  // no key types t with Y's scan code
        {{0, 90}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(scriptWordForKey(c.key), c.word) << c.word;
}

// The waits of a script add up to at most the limit: the line whose wait crosses it is named.
TEST(ReadScript, WaitsBeyondTheLimitInAllAreAnErrorOnTheLineThatCrossesIt) {
    struct Case {
        std::string script;
        ScriptLimits limits;
        int line;  // 0: accepted
        std::string what;
    };
    // 60 waits of 5472000 make 328320000 passes; over the 172800 seconds of 48 hours that is 1900
    // passes a second.
    const std::string under = repeated("wait 5472000\n", 60);  // 48 hours exactly
    const std::string over = "the waits add up to more than 48 hours of simulated time (328320000 passes)";
    const Case cases[] = {
        {"clock 20\n" + under + "dump\n", {}, 0, ""},
        {"clock 20\n" + under + "# a note\nwait 1\n", {}, 63, over},
        {"clock 20\nwait 1000000000\n" + repeated("wait 1000000000\n", 59), {}, 2, over},
        {"wait 328320000\nwait 0\ntype a\n", {}, 0, ""},
        {"wait 328320000\ntype a\nwait 1\n", {}, 3, over},
        {"wait 6\nwait 4\n", {.waitPasses = 10}, 0, ""},
        {"wait 6\nwait 5\n", {.waitPasses = 10}, 2, "the waits add up to more than 10 passes"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.script);
        try {
            const Script script = Script::read(in, c.limits);
            EXPECT_EQ(c.line, 0) << "accepted: " << c.script.substr(0, 60);
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line, c.line) << c.script.substr(0, 60);
            EXPECT_EQ(e.what, c.what) << c.script.substr(0, 60);
        }
    }
}

// What the writer gives, the reader takes back as the same commands.
TEST(WriteScript, LinesReadBackAsTheCommandsTheyWrite) {
    const std::vector<PcKey> keys = {{'t', 20}, kKeyUp, {'*', 9}, {0, 90}, kKeyPadStar, {'7', 8}};
    // The flag picks the command word, false for type and true for press. Keys without a word are
    // left out of the command and listed in a comment line, so they are reported without making
    // the script unreadable.
    const KeyLines typed = keyLines(false, keys);
    const KeyLines pressed = keyLines(true, std::vector<PcKey>{{0, 90}, {1, 2}});
    EXPECT_EQ(typed.keys, "type t Up \"*\" Pad* 7");
    EXPECT_EQ(typed.unnamed, "# keys no script line can give (character/scan code): 0/90");
    // With no key left to name there is no press line at all, since the reader refuses a press
    // without keys.
    EXPECT_EQ(pressed.keys, "");
    EXPECT_EQ(pressed.unnamed, "# keys no script line can give (character/scan code): 0/90 1/2");
    EXPECT_EQ(waitLines(0).size(), 0u);

    std::string text = clockLine(59) + "\n" + frameLine(32767) + "\n" + commentLine("a # note") + "\n";
    // A wait too long for one line is split: twice the longest plus 7 becomes two full waits and a
    // third of 7.
    for (const std::string& line : waitLines(2 * kLongestScriptWait + 7)) text += line + "\n";
    text += typed.keys + "\n" + typed.unnamed + "\n" + keyLines(true, std::vector<PcKey>{kKeyEnter}).keys + "\n";
    std::istringstream in(text);
    // The waits' total is a limit of its own: here beyond it, for the splitting.
    const auto commands = test_support::scriptCommands(in, ScriptLimits{.waitPasses = 3 * kLongestScriptWait});

    using Kind = ScriptCommand::Kind;
    struct Expected {
        Kind kind;
        long number;
    };
    // The note and the list of unnamed keys are comments and yield no command, which leaves seven.
    // Type and press carry their content in keys, so their number stays 0.
    const Expected expected[] = {
        {Kind::Clock, 59}, {Kind::Frame, 32767}, {Kind::Wait, kLongestScriptWait}, {Kind::Wait, kLongestScriptWait},
        {Kind::Wait, 7},   {Kind::Type, 0},      {Kind::Press, 0},
    };
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, expected[i].kind) << i;
        EXPECT_EQ(commands[i].number, expected[i].number) << i;
    }
    // The typed keys come back in order without 0/90, which went to the comment line.
    const std::vector<PcKey> named = {{'t', 20}, kKeyUp, {'*', 9}, kKeyPadStar, {'7', 8}};
    EXPECT_EQ(commands[5].keys, named);
    EXPECT_EQ(commands[6].keys, std::vector<PcKey>{kKeyEnter});
}

}  // namespace
}  // namespace trijet
