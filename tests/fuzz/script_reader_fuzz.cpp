// The script reader fed any bytes: it either refuses the script with a line number and a short
// message, or every command it hands out is one that the headless machine can run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "core/flight_state.h"
#include "core/script_format.h"
#include "core/state_fields.h"

namespace {

// Aborting makes libFuzzer report the input as a crash; a plain return would count as a pass.
[[noreturn]] void fault(const char* what, long value) {
    std::fprintf(stderr, "script reader: %s (%ld)\n", what, value);
    std::abort();
}

// The count starts at one and adds one for each newline, so empty text has one line and a single
// newline makes two. An error on the empty line after a final newline is therefore still in range.
long countLines(const std::string& text) {
    long lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Every input repeated in a message is cut to 40 bytes; the longest wording around it is about
// a hundred.
constexpr std::size_t kLongestMessage = 200;

// A refused script ends at the catch, once its line and message are checked, so everything after
// it can count on a script being there. A script that was taken is walked to its end, each command
// held against the range of its kind.
void check(const std::string& text, const trijet::ScriptLimits& limits) {
    std::istringstream in(text);
    std::optional<trijet::Script> script;
    try {
        script = trijet::Script::read(in, limits);
    } catch (const trijet::ScriptError& e) {
        if (e.line < 1 || e.line > countLines(text)) fault("error on a line the script does not have", e.line);
        if (e.what.empty() || e.what.size() > kLongestMessage) fault("message empty or too long", static_cast<long>(e.what.size()));
        return;
    }
    if (text.size() > limits.scriptBytes) fault("a script beyond the limit was taken", static_cast<long>(text.size()));

    const trijet::FlightState state{};
    const auto fields = trijet::stateFields();
    int lastLine = 0;
    long long waited = 0;
    while (auto c = script->next()) {
        // Strictly rising from a start of 0: a second command on the same line fails here just
        // like a step back.
        if (c->line <= lastLine) fault("lines out of order", c->line);
        lastLine = c->line;
        using Kind = trijet::ScriptCommand::Kind;
        switch (c->kind) {
            case Kind::Clock:
                if (c->number < 0 || c->number > 59) fault("clock out of range", c->number);
                break;
            case Kind::Wait:
                if (c->number < 0 || c->number > 1000000000L) fault("wait out of range", c->number);
                // The sum is tested after each wait because single waits can all be in range: with
                // a limit of 1000, waits of 600 and 500 pass alone, but the second brings the sum
                // to 1100.
                waited += c->number;
                if (waited > limits.waitPasses) fault("waits beyond the limit in all were taken", c->line);
                break;
            case Kind::Frame:
                if (c->number < 1 || c->number > 32767) fault("frame out of range", c->number);
                break;
            case Kind::Type:
            case Kind::Press:
                if (c->keys.empty() || c->keys.size() > trijet::kMostKeysTyped) fault("type with a wrong count", static_cast<long>(c->keys.size()));
                break;
            case Kind::Show:
                if (c->fields.empty()) fault("show without a field", 0);
                for (std::size_t f : c->fields) {
                    // The index must be tested before it is used below. The field is then read for
                    // the access alone: its value is dropped, so a zeroed state will do.
                    if (f >= fields.size()) fault("show of a field that is not there", static_cast<long>(f));
                    (void)trijet::fieldValue(fields[f], state);
                }
                break;
            case Kind::Dump:
                break;
        }
    }
    if (lastLine > countLines(text)) fault("a command past the last line", lastLine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text, trijet::ScriptLimits{});
    // Limits a short input can reach.
    check(text, trijet::ScriptLimits{.lineBytes = 64, .scriptBytes = 512, .waitPasses = 1000});
    return 0;
}
