// A link fed any bytes: it is refused with a short message, or its recording is read under the
// limits; and any bytes made into a link (raw DEFLATE, base64url) come back from it unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/script_format.h"
#include "platform/headless/script_link.h"
#include "support/make_link.h"

namespace {

// Aborts instead of throwing, so the catch clauses around the checks below cannot swallow a
// finding.
[[noreturn]] void fault(const char* what, long value) {
    std::fprintf(stderr, "script link: %s (%ld)\n", what, value);
    std::abort();
}

constexpr std::size_t kLongestMessage = 200;
constexpr trijet::ScriptLimits kLimits{.lineBytes = 256, .scriptBytes = 4096};

// LinkError and ScriptError are the two accepted refusals; an exception of another type escapes
// and ends the run as a finding.
void readAsLink(const std::string& link) {
    try {
        trijet::LinkRecording recording(link);
        if (link.size() > trijet::kLongestLink) fault("a link beyond the limit was taken", static_cast<long>(link.size()));
        const trijet::LinkStart start = recording.start();
        // Frame 0 passes only without takeOver: taking the controls needs frame 1 or later.
        if (start.frame < 0 || (start.takeOver && start.frame == 0)) fault("a start that no link gives", start.frame);
        (void)trijet::Script::read(recording.text(), kLimits);
    } catch (const trijet::LinkError& e) {
        if (e.what.empty() || e.what.size() > kLongestMessage) fault("message empty or too long", static_cast<long>(e.what.size()));
    } catch (const trijet::ScriptError&) {
    }
}

// Here the link is well formed by construction, so a LinkError, which readAsLink accepts, is a
// failure.
void roundTrip(const std::string& text) {
    const std::string link = "https://trijet.example.org/#" + trijet::testing_links::recordingPart(text) + "&f=7";
    // A link over the limit would rightly be refused, so it must not reach the catch below.
    if (link.size() > trijet::kLongestLink) return;
    try {
        trijet::LinkRecording recording(link);
        if (recording.start().frame != 7 || recording.start().takeOver) fault("f=7 read wrong", recording.start().frame);
        std::ostringstream back;
        // Copies the whole buffer, zero bytes and line ends included. With an empty text this sets
        // failbit on back, but str() still gives the empty string, so the comparison holds.
        back << recording.text().rdbuf();
        if (back.str() != text) fault("the text came back changed", static_cast<long>(back.str().size()));
    } catch (const trijet::LinkError& e) {
        std::fprintf(stderr, "script link: a good link refused: %s\n", e.what.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    readAsLink(bytes);
    roundTrip(bytes);
    return 0;
}
