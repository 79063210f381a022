// A link fed any bytes: it is refused with a short message, or its recording is read under the
// limits; and any bytes made into a link (raw DEFLATE, base64url) come back from it unchanged.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/script_format.h"
#include "platform/headless/script_link.h"

namespace {

[[noreturn]] void fault(const char* what, long value) {
    std::fprintf(stderr, "script link: %s (%ld)\n", what, value);
    std::abort();
}

constexpr std::size_t kLongestMessage = 200;
constexpr trijet::ScriptLimits kLimits{.lineBytes = 256, .scriptBytes = 4096};

void readAsLink(const std::string& link) {
    try {
        trijet::LinkRecording recording(link);
        if (link.size() > trijet::kLongestLink) fault("a link beyond the limit was taken", static_cast<long>(link.size()));
        const trijet::LinkStart start = recording.start();
        if (start.frame < 0 || (start.takeOver && start.frame == 0)) fault("a start that no link gives", start.frame);
        (void)trijet::Script::read(recording.text(), kLimits);
    } catch (const trijet::LinkError& e) {
        if (e.what.empty() || e.what.size() > kLongestMessage) fault("message empty or too long", static_cast<long>(e.what.size()));
    } catch (const trijet::ScriptError&) {
    }
}

std::string base64url(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0;
    int held = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += kAlphabet[(bits >> held) & 63];
        }
    }
    if (held > 0) out += kAlphabet[(bits << (6 - held)) & 63];
    return out;
}

std::string deflated(const std::string& text) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) fault("deflateInit2", 0);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) fault("deflate", 0);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

void roundTrip(const std::string& text) {
    const std::string link = "https://trijet.example.org/#r=" + base64url(deflated(text)) + "&f=7";
    if (link.size() > trijet::kLongestLink) return;
    try {
        trijet::LinkRecording recording(link);
        if (recording.start().frame != 7 || recording.start().takeOver) fault("f=7 read wrong", recording.start().frame);
        std::ostringstream back;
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
