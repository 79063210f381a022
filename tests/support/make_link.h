#pragma once
// A recording made into a link's r= by zlib itself, for the tests, the fuzz target and the
// benchmarks that read links (tests/e2e/links.py makes them with Python's zlib instead).
#include <zlib.h>

#include <string>
#include <string_view>

namespace trijet::testing_links {

inline std::string base64url(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0;
    int held = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        for (held += 8; held >= 6;) out += kAlphabet[(bits >> (held -= 6)) & 63];
        bits &= (1u << held) - 1;
    }
    if (held > 0) out += kAlphabet[(bits << (6 - held)) & 63];
    return out;
}

// Raw DEFLATE (no zlib header), at zlib's best compression; "" if zlib fails.
inline std::string deflated(std::string_view text) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    return done ? out : "";
}

// "r=" and the text, deflated and in base64url.
inline std::string recordingPart(std::string_view text) { return "r=" + base64url(deflated(text)); }

}  // namespace trijet::testing_links
