#pragma once
// The script format: what trijet --script reads, what a recording writes and a replay plays again.
// Reader and writer live here together, so that every line a recording writes is one the reader
// takes back.
//
//   script   = { line "\n" }                  at most ScriptLimits::scriptBytes in all
//   line     = [ command ] [ "#" comment ]    words apart by blanks (space, tab, CR); at most
//                                             ScriptLimits::lineBytes
//   command  = "clock" SECONDS                0 to 59: the seconds the clock reads from here on
//            | "type" key { key }             when the program finds the keyboard empty
//            | "press" key { key }            at once, whatever is pending
//            | "wait" PASSES                  0 to kLongestScriptWait counted passes; all the
//                                             waits together at most ScriptLimits::waitPasses
//            | "frame" N                      1 to 32767: until frame N is in its pacing wait
//            | "dump"                         the screen, as text
//            | "show" FIELD { FIELD }         flight state fields, by their names in FlightState
//   key      = NAME | LETTER | DIGIT | '"' CHARACTER { CHARACTER } '"'
//
// A key NAME is one of pcKeyForName's ("Up", "Pad*", "F10", ...); a quoted string types each of
// its characters with the key pcKeyForCharacter gives. One type or press line carries at most
// kMostKeysTyped keys. The first wrong line is a ScriptError with its line number.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard_buffer.h"
#include "console/machine.h"
#include "console/pc_keys.h"

namespace trijet {

// The passes one `wait` line may ask for; a longer wait takes several lines.
inline constexpr long kLongestScriptWait = 1000000000L;

// The keys one `type` or `press` line may carry: what the keyboard buffer holds.
inline constexpr std::size_t kMostKeysTyped = KeyboardBuffer::kMostPending;

// The simulated time a script's waits may ask for in all: 48 hours, longer than any flight the
// fuel allows.
inline constexpr long long kMostScriptWaitPasses = 48LL * 3600 * kPassesPerSecond;

// What a script may hold: a longer one is far more likely a wrong file than a flight.
struct ScriptLimits {
    std::size_t lineBytes = 64 * 1024;
    std::size_t scriptBytes = 256 * 1024 * 1024;
    long long waitPasses = kMostScriptWaitPasses;
};

// Reading.

struct ScriptCommand {
    enum class Kind { Clock, Type, Press, Wait, Frame, Dump, Show };
    Kind kind = Kind::Dump;
    int line = 0;
    long number = 0;                  // clock seconds, passes to wait, frame number
    std::vector<PcKey> keys;          // for type and press
    std::vector<std::size_t> fields;  // for show: indices into stateFields()
};

struct ScriptError {
    int line;
    std::string what;
};

// The error as trijet tells it, with its line feed: "script:12: unknown command 'x'".
std::string scriptErrorText(const ScriptError& e);

// A script read whole and checked; its commands are parsed again one by one as the run reaches
// them, so that a long script costs no more memory than its text.
class Script {
public:
    // Reads every piece `pieces` gives, in order, until it gives an empty one; throws ScriptError
    // for the first line that is wrong or beyond the limits. How the text is cut into pieces
    // makes no difference; what `pieces` throws (a read error) passes through.
    using Pieces = std::function<std::string_view()>;
    static Script read(const Pieces& pieces, const ScriptLimits& limits = {});
    // The same for a text at hand.
    static Script read(std::string_view text, const ScriptLimits& limits = {});
    // The same to the end of `in` (script_stream.cpp): exceptions of its stream buffer pass through.
    static Script read(std::istream& in, const ScriptLimits& limits = {});

    // The next command; nullopt at the end of the script.
    std::optional<ScriptCommand> next();

    // The passes all its waits ask for.
    long long waitPasses() const { return waitPasses_; }

private:
    std::string text_;
    long long waitPasses_ = 0;
    std::size_t at_ = 0;
    int line_ = 0;
};

// Writing: each function gives whole lines, without their newlines.

// The word that gives exactly this key: its name, the letter or digit, or the character in
// double quotes; "" for a key that no word gives.
std::string scriptWordForKey(PcKey key);

std::string clockLine(int seconds);
std::string frameLine(int16_t frame);
// The wait lines that let `passes` go by: as many as kLongestScriptWait takes; none for 0.
std::vector<std::string> waitLines(long long passes);
std::string commentLine(std::string_view text);

// A type (or press) line of these keys, and a comment that names, as character/scan code, those
// that no word gives; each "" when it would carry no key.
struct KeyLines {
    std::string keys;
    std::string unnamed;
};
KeyLines keyLines(bool press, std::span<const PcKey> keys);

}  // namespace trijet
