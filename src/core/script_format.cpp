/*
 * Parses a line-based command text and writes such lines back out. Reading gathers the whole text
 * within its byte limits, then runs nextCommand over it to check the lines and add up the waits;
 * Script::next later runs the same parser over the same text, one command per call. Each line is
 * cut into words that are views into it, and the first word decides how the rest are checked. A
 * bad line throws a ScriptError carrying its number. The functions at the end turn keys, waits and
 * clock values into lines of this form.
 */
#include "core/script_format.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "console/text_limits.h"
#include "core/state_fields.h"

namespace trijet {
namespace {

// Counting '\r' as blank lets lines ending in "\r\n" parse like those ending in "\n", since lines
// are split at '\n' alone.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words; a double-quoted string is one word, kept with its quotes.
std::vector<std::string_view> splitWords(std::string_view line, int lineNumber) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Reached only between words, so a '#' inside a quoted string is kept. Outside quotes it
        // also ends the word before it: "frame 5#x" gives "frame" and "5".
        if (c == '#') break;
        if (isBlank(c)) {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (c == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw ScriptError{lineNumber, "unterminated string"};
            i = close + 1;
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string quoted(std::string_view text) { return "'" + visibleText(text) + "'"; }

long wholeNumber(const std::vector<std::string_view>& words, int line, long low, long high) {
    const std::string command(words[0]);
    if (words.size() != 2) throw ScriptError{line, command + " takes one number"};
    long value = 0;
    std::string_view w = words[1];
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // The end check refuses trailing characters such as "12x". A number too large for a long sets
    // the error and is also reported as not whole, before the range is looked at.
    if (error != std::errc{} || end != w.data() + w.size()) {
        throw ScriptError{line, command + ": " + quoted(w) + " is not a whole number"};
    }
    if (value < low || value > high) {
        throw ScriptError{line, command + ": " + visibleText(w) + " is outside " + std::to_string(low) + " to " +
                                    std::to_string(high)};
    }
    return value;
}

// At least `width` upper-case hexadecimal digits.
std::string hexDigits(unsigned value, int width) {
    char text[8];
    std::string digits(text, std::to_chars(text, text + sizeof text, value, 16).ptr);
    for (char& c : digits) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    // Pads on the left: 10 with a width of 2 becomes "0A". Longer values are not cut.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// A character of a string that no key types, named by its text and code point (its code point
// alone when it does not print); `length` becomes the bytes it takes.
std::string characterName(std::string_view text, std::size_t& length) {
    char32_t cp = 0;
    length = decodeUtf8(text, cp);
    if (length == 0) {
        // A byte that starts no valid character still counts as one byte, so the length handed
        // back is never 0.
        length = 1;
        return std::string("the byte 0x").append(hexDigits(static_cast<unsigned char>(text[0]), 2)).append(", which is not UTF-8");
    }
    const std::string name = std::string("U+").append(hexDigits(static_cast<unsigned>(cp), 4));
    const bool prints = cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);
    return prints ? quoted(text.substr(0, length)) + " (" + name + ")" : name;
}

std::vector<PcKey> keysOf(const std::vector<std::string_view>& words, int line) {
    const std::string command(words[0]);
    if (words.size() < 2) throw ScriptError{line, command + " needs at least one key"};
    std::vector<PcKey> keys;
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string_view w = words[i];
        if (w.front() == '"') {
            // splitWords pushes a word with an opening quote only once its closing quote is found,
            // so there are at least two characters here and the subtraction cannot wrap.
            std::string_view text = w.substr(1, w.size() - 2);
            if (text.empty()) throw ScriptError{line, "empty string"};
            for (std::size_t at = 0; at < text.size(); ++at) {
                auto key = pcKeyForCharacter(text[at]);
                if (!key) {
                    std::size_t length = 0;
                    // The rest of the string is passed, not the single byte, so that a character
                    // of several bytes is named whole.
                    throw ScriptError{line, "no key types " + characterName(text.substr(at), length)};
                }
                keys.push_back(*key);
            }
            continue;
        }
        auto key = pcKeyForName(w);
        if (!key) throw ScriptError{line, "unknown key " + quoted(w)};
        keys.push_back(*key);
    }
    // The limit counts keys, not words: a three-letter string and one named key make four.
    if (keys.size() > kMostKeysTyped) {
        throw ScriptError{line, command + " carries at most " + std::to_string(kMostKeysTyped) +
                                    " keys (what the keyboard holds); this one has " + std::to_string(keys.size())};
    }
    return keys;
}

std::vector<std::size_t> fieldsOf(const std::vector<std::string_view>& words, int line) {
    if (words.size() < 2) throw ScriptError{line, "show needs at least one field name"};
    const auto all = stateFields();
    std::vector<std::size_t> fields;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const StateField* field = findStateField(words[i]);
        if (!field) throw ScriptError{line, "show: the flight state has no field " + quoted(words[i])};
        // The index is the distance from the start of the table, so findStateField must return a
        // pointer into the same table that stateFields gives.
        fields.push_back(static_cast<std::size_t>(field - all.data()));
    }
    return fields;
}

// The command of one line; nullopt for a blank or comment line.
std::optional<ScriptCommand> parseLine(std::string_view text, int line) {
    std::vector<std::string_view> words = splitWords(text, line);
    if (words.empty()) return std::nullopt;
    std::string_view name = words[0];
    ScriptCommand c;
    c.line = line;
    if (name == "clock") {
        c.kind = ScriptCommand::Kind::Clock;
        c.number = wholeNumber(words, line, 0, 59);
    } else if (name == "type") {
        c.kind = ScriptCommand::Kind::Type;
        c.keys = keysOf(words, line);
    } else if (name == "press") {
        c.kind = ScriptCommand::Kind::Press;
        c.keys = keysOf(words, line);
    } else if (name == "wait") {
        c.kind = ScriptCommand::Kind::Wait;
        c.number = wholeNumber(words, line, 0, kLongestScriptWait);
    } else if (name == "frame") {
        c.kind = ScriptCommand::Kind::Frame;
        c.number = wholeNumber(words, line, 1, 32767);
    } else if (name == "dump") {
        // No kind is set here, so dump relies on the one a new ScriptCommand starts with.
        if (words.size() != 1) throw ScriptError{line, "dump takes nothing"};
    } else if (name == "show") {
        c.kind = ScriptCommand::Kind::Show;
        c.fields = fieldsOf(words, line);
    } else {
        throw ScriptError{line, "unknown command " + quoted(name)};
    }
    return c;
}

// The command of the first line from `at` on that holds one; `line` counts the lines passed.
std::optional<ScriptCommand> nextCommand(std::string_view text, std::size_t& at, int& line) {
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view current = text.substr(at, end - at);
        // On a last line without '\n' this goes one past the size, which the loop condition takes
        // as the end. A closing '\n' adds no empty line after it.
        at = end + 1;
        // Counted before parsing, so callers start `line` at 0 and errors name the first line as
        // 1.
        ++line;
        if (auto command = parseLine(current, line)) return command;
    }
    return std::nullopt;
}

std::string bytesText(std::size_t bytes) {
    // The largest unit that divides evenly is used, so the figure is exact: 65536 gives "64 KiB",
    // 1536 stays "1536 bytes".
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MiB"
           : bytes % 1024 == 0        ? std::to_string(bytes / 1024) + " KiB"
                                      : std::to_string(bytes) + " bytes";
}

// "48 hours of simulated time (328320000 passes)"; hours only when they are whole.
std::string waitLimitText(long long passes) {
    constexpr long long kPassesPerHour = 3600LL * kPassesPerSecond;
    std::string text;
    if (passes % kPassesPerHour == 0) text = std::to_string(passes / kPassesPerHour) + " hours of simulated time (";
    text.append(std::to_string(passes)).append(passes % kPassesPerHour == 0 ? " passes)" : " passes");
    return text;
}

}  // namespace

Script Script::read(const Pieces& pieces, const ScriptLimits& limits) {
    Script script;
    std::string& text = script.text_;
    int line = 1;  // the line that the end of `text` is in
    std::size_t lineStart = 0;
    for (std::string_view piece = pieces(); !piece.empty(); piece = pieces()) {
        // The text never grows past scriptBytes, so this unsigned subtraction cannot wrap.
        const std::size_t take = std::min(piece.size(), limits.scriptBytes - text.size());
        // The search resumes where the new piece begins, while lineStart may lie in an earlier
        // one. With "wait 1" then "2\nframe", it scans from 6, finds the end at 7 and moves
        // lineStart to 8.
        std::size_t scan = text.size();
        text.append(piece.substr(0, take));
        for (;;) {
            const std::size_t end = text.find('\n', scan);
            // An unfinished line is measured too, so input without line ends fails once it passes
            // the limit instead of being gathered whole. A line of exactly lineBytes is accepted.
            if ((end == std::string::npos ? text.size() : end) - lineStart > limits.lineBytes) {
                throw ScriptError{line, "the line is longer than " + bytesText(limits.lineBytes)};
            }
            if (end == std::string::npos) break;
            ++line;
            lineStart = scan = end + 1;
        }
        // Tested after the scan, so that `line` is the line where the limit was reached; an
        // overlong line among the bytes taken is reported first.
        if (take < piece.size()) {
            throw ScriptError{line, "the script is longer than " + bytesText(limits.scriptBytes)};
        }
    }

    // Every line is checked before the run starts, and the time the waits ask for added up.
    std::size_t at = 0;
    int checked = 0;
    while (const std::optional<ScriptCommand> command = nextCommand(text, at, checked)) {
        if (command->kind != ScriptCommand::Kind::Wait) continue;
        script.waitPasses_ += command->number;
        // Checked after each addition, so the sum passes the limit by at most one wait before
        // reading stops.
        if (script.waitPasses_ > limits.waitPasses) {
            throw ScriptError{command->line, "the waits add up to more than " + waitLimitText(limits.waitPasses)};
        }
    }
    return script;
}

Script Script::read(std::string_view text, const ScriptLimits& limits) {
    // The first call hands over the whole text and leaves an empty view, which the second call
    // returns to end the reading. Empty text therefore gives a script without commands.
    return read([&text] { return std::exchange(text, {}); }, limits);
}

// at_ and line_ carry the place from call to call; nullopt means that no command is left.
std::optional<ScriptCommand> Script::next() { return nextCommand(text_, at_, line_); }

// The word that keysOf would read back as this same key, or an empty string if there is none. The
// key's own name comes first, then its character.
std::string scriptWordForKey(PcKey key) {
    if (const std::string_view name = pcKeyName(key); !name.empty()) return std::string(name);
    const char c = static_cast<char>(key.character);
    const auto typed = pcKeyForCharacter(c);
    // The character must lead back to this very key; if it belongs to a different one, the script
    // would type that instead.
    if (!typed || *typed != key || key.character < 32 || key.character > 126) return {};
    // A letter or digit is a name of its own.
    if (pcKeyForName(std::string_view(&c, 1))) return std::string(1, c);
    return std::string{'"', c, '"'};
}

std::string clockLine(int seconds) { return "clock " + std::to_string(seconds); }

std::string frameLine(int16_t frame) { return "frame " + std::to_string(frame); }

// Splits a wait into steps that parseLine accepts. If the longest were 1000, 2500 passes would
// give 1000, 1000 and 500; zero or less gives no lines.
std::vector<std::string> waitLines(long long passes) {
    std::vector<std::string> lines;
    for (long long rest = passes; rest > 0;) {
        const long long step = std::min<long long>(rest, kLongestScriptWait);
        lines.push_back("wait " + std::to_string(step));
        rest -= step;
    }
    return lines;
}

// The text must hold no line break, as whatever followed it would be read as a command.
std::string commentLine(std::string_view text) {
    std::string line = "# ";
    line.append(text);
    return line;
}

// Keys without a script word are left out of the command and listed in a comment line, so both
// results stay readable as script. The caller keeps to kMostKeysTyped keys, since the line is not
// split and keysOf refuses more.
KeyLines keyLines(bool press, std::span<const PcKey> keys) {
    std::string line = press ? "press" : "type";
    std::string unnamed;
    for (const PcKey key : keys) {
        const std::string word = scriptWordForKey(key);
        if (word.empty()) {
            unnamed.append(" ").append(std::to_string(key.character)).append("/").append(std::to_string(key.scanCode));
            continue;
        }
        line.append(" ").append(word);
    }
    KeyLines lines;
    // A space appears only once a word was added. Without one the line would be a bare "press" or
    // "type", which keysOf rejects, so `keys` is left unset.
    if (line.find(' ') != std::string::npos) lines.keys = line;
    if (!unnamed.empty()) lines.unnamed = commentLine("keys no script line can give (character/scan code):" + unnamed);
    return lines;
}

std::string scriptErrorText(const ScriptError& e) {
    std::string text = "script:";
    return text.append(std::to_string(e.line)).append(": ").append(e.what).append("\n");
}

}  // namespace trijet
