/*
 * Parses a script line by line into commands. readScript splits each line with splitWords, picks
 * the command by its first word and leaves the arguments to wholeNumber or keysOf. An error is
 * thrown as ScriptError with the line number, so no partial list is returned.
 */
#include "platform/script.h"

#include <charconv>
#include <istream>

namespace trijet {
namespace {

// Splits a line into words; a double-quoted string is one word, kept with its quotes.
std::vector<std::string> splitWords(const std::string& line, int lineNumber) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Seen only outside quotes, because the string branch jumps past its closing quote: in
        // "a#b" the # is a character to type.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (c == '"') {
            std::size_t close = line.find('"', i + 1);
            // There is no escape for a quote, so the next one ends the string. It also ends the
            // word, even when no space follows.
            if (close == std::string::npos) throw ScriptError{lineNumber, "unterminated string"};
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Both bounds are allowed values. words must hold at least the command, which readScript ensures
// by skipping empty lines.
long wholeNumber(const std::vector<std::string>& words, int line, long low, long high) {
    const std::string& command = words[0];
    if (words.size() != 2) throw ScriptError{line, command + " takes one number"};
    long value = 0;
    const std::string& w = words[1];
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and is
    // caught by the end check. A number too large for long is refused here as well.
    if (error != std::errc{} || end != w.data() + w.size()) {
        throw ScriptError{line, command + ": '" + w + "' is not a whole number"};
    }
    if (value < low || value > high) {
        throw ScriptError{line, command + ": " + w + " is outside " + std::to_string(low) + " to " + std::to_string(high)};
    }
    return value;
}

std::vector<PcKey> keysOf(const std::vector<std::string>& words, int line) {
    if (words.size() < 2) throw ScriptError{line, "type needs at least one key"};
    std::vector<PcKey> keys;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.front() == '"') {
            // splitWords never yields an empty word, and one that begins with a quote also ends
            // with one, so cutting both off is valid.
            std::string text = w.substr(1, w.size() - 2);
            if (text.empty()) throw ScriptError{line, "empty string"};
            // One keystroke for each character: "30" gives the key 3, then the key 0.
            for (char c : text) {
                auto key = pcKeyForCharacter(c);
                if (!key) throw ScriptError{line, std::string("no key types '") + c + "'"};
                keys.push_back(*key);
            }
            continue;
        }
        auto key = pcKeyForName(w);
        if (!key) throw ScriptError{line, "unknown key '" + w + "'"};
        keys.push_back(*key);
    }
    return keys;
}

}  // namespace

std::vector<ScriptCommand> readScript(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before empty lines are skipped, so errors name the line as an editor shows it.
        ++line;
        std::vector<std::string> words = splitWords(text, line);
        if (words.empty()) continue;
        const std::string& name = words[0];
        ScriptCommand c;
        c.line = line;
        if (name == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            c.number = wholeNumber(words, line, 0, 59);
        } else if (name == "type") {
            c.kind = ScriptCommand::Kind::Type;
            c.keys = keysOf(words, line);
        } else if (name == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            c.number = wholeNumber(words, line, 0, 1000000000L);
        } else if (name == "frame") {
            c.kind = ScriptCommand::Kind::Frame;
            c.number = wholeNumber(words, line, 1, 32767);
        } else if (name == "dump") {
            // The kind is already Dump by default, so only the word count needs a check.
            if (words.size() != 1) throw ScriptError{line, "dump takes nothing"};
        } else {
            throw ScriptError{line, "unknown command '" + name + "'"};
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace trijet
