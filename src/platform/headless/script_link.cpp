/*
 * Turns a link into a readable text stream in stages, each refusing bad input by throwing
 * LinkError. The LinkRecording constructor bounds the length, splits the fragment into its parts
 * and decodes the base64url, so faults in those surface at once. The DEFLATE data is only unpacked
 * later, when a reader of text() empties the buffer and the stream calls Inflater's underflow, so
 * damage there shows up in the middle of reading.
 */
#include "platform/headless/script_link.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <optional>
#include <streambuf>
#include <vector>

#include "console/text_limits.h"

namespace trijet {
namespace {

LinkError wrong(std::string_view why) { return LinkError{std::string(why)}; }

// One byte of the link, as a message names it.
std::string shown(char c) {
    // Unsigned first: where char is signed, a byte such as 0xC3 would otherwise be negative and
    // index outside kHex. Here it comes out as "byte \xc3", and spaces and control characters take
    // the same form, which keeps the message on one line.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte \\x") + kHex[byte >> 4] + kHex[byte & 15];
}

// The value of a base64url character, or -1.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Gathers six bits per character and emits a byte whenever eight are held. For "TQ", 19 and 16
// make the 12 bits 1232; the top eight give 77 ('M') and the four left over are zero.
std::vector<unsigned char> fromBase64Url(std::string_view data) {
    std::vector<unsigned char> bytes;
    bytes.reserve(data.size() * 3 / 4);
    unsigned bits = 0;
    int held = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int value = sextet(data[i]);
        if (value < 0) {
            throw wrong("the recording is not base64url: " + shown(data[i]) + " at character " +
                        std::to_string(i + 1) + " after r=" + (data[i] == '=' ? " (a link has no padding)" : ""));
        }
        bits = (bits << 6) | static_cast<unsigned>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<unsigned char>(bits >> held));
            // Drops the bits just emitted, so `bits` never exceeds 12 bits and holds only the
            // leftover when the loop ends, which the check below relies on.
            bits &= (1u << held) - 1;
        }
    }
    // Base64url without padding ends on two, three or four characters of a group, the bits left
    // over zero: anything else was cut or changed.
    if (held == 6 || bits != 0) throw wrong("the recording's base64url is cut short or damaged at its end");
    return bytes;
}

// Accepts only a number that fills the whole text: from_chars takes no leading space or '+', and a
// trailing character leaves `end` short. Five characters are enough for 32767; leading zeros count
// towards them.
std::optional<long> decimal(std::string_view text, long least, long most) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.size() > 5 || error != std::errc{} || end != text.data() + text.size() ||
        value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// `data` is a view into the link passed to readFragment, so it is valid only as long as that text
// is.
struct Fragment {
    std::string_view data;
    LinkStart start;
};

Fragment readFragment(std::string_view link) {
    std::string_view fragment = link;
    if (const std::size_t hash = link.find('#'); hash != std::string_view::npos) {
        fragment = link.substr(hash + 1);
    } else if (!link.starts_with("r=")) {
        throw wrong("the link has no recording: no '#r=' in it");
    }
    Fragment read;
    bool seen[3] = {};
    // `<=` lets an empty part be seen, so a trailing '&' or an empty fragment is refused as an
    // unknown part. The last part sets `at` to size + 1, which ends the loop.
    for (std::size_t at = 0; at <= fragment.size();) {
        const std::size_t end = std::min(fragment.find('&', at), fragment.size());
        const std::string_view part = fragment.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = part.find('=');
        const std::string_view key = part.substr(0, equals), value = equals == part.npos ? "" : part.substr(equals + 1);
        // The position in this array is the `k` tested below and the index into `seen`, so the
        // three must change together.
        constexpr std::array<std::string_view, 3> kKeys{"r", "f", "c"};
        std::size_t k = 0;
        while (k < kKeys.size() && (key != kKeys[k] || equals == part.npos)) ++k;
        if (k == kKeys.size()) throw wrong("the link has a part it does not know: '" + visibleText(part, 20) + "'");
        if (seen[k]) throw wrong("the link has " + std::string(key) + "= twice");
        seen[k] = true;
        if (k == 0) read.data = value;
        if (k == 1) {
            const std::optional<long> frame = decimal(value, 1, INT16_MAX);
            if (!frame) throw wrong("f= is not a frame from 1 to 32767");
            read.start.frame = static_cast<int16_t>(*frame);
        }
        if (k == 2) {
            if (value != "0" && value != "1") throw wrong("c= is neither 0 nor 1");
            read.start.takeOver = value == "1";
        }
    }
    if (!seen[0] || read.data.empty()) throw wrong("the link has no recording: r= is missing or empty");
    // Checked after the loop because c= may come before f=. Frame 0 can stand for "no f=" since
    // decimal refuses a written 0.
    if (read.start.takeOver && read.start.frame == 0) throw wrong("c=1 hands over at f=N, and the link has no f=");
    return read;
}

}  // namespace

bool looksLikeLink(std::string_view name) {
    return name.starts_with("https://") || name.starts_with("http://") || name.starts_with("#") ||
           name.starts_with("r=");
}

// Inflates the link's bytes a buffer at a time, as they are read: however far the stream would
// inflate, no more is made than the reader takes.
class LinkRecording::Inflater : public std::streambuf {
public:
    explicit Inflater(std::vector<unsigned char> compressed) : compressed_(std::move(compressed)) {
        // zlib reads straight from compressed_, which must therefore stay unchanged while the
        // stream is in use.
        stream_.next_in = compressed_.data();
        stream_.avail_in = static_cast<uInt>(compressed_.size());
        // Negative window bits: raw DEFLATE, no zlib or gzip header.
        if (inflateInit2(&stream_, -15) != Z_OK) throw wrong("cannot inflate: out of memory");
    }
    ~Inflater() override { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        while (!ended_) {
            stream_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
            stream_.avail_out = static_cast<uInt>(buffer_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            const std::size_t made = buffer_.size() - stream_.avail_out;
            switch (result) {
                case Z_STREAM_END:
                    ended_ = true;
                    // Raw DEFLATE marks its own end, so input left over is not part of the
                    // recording.
                    if (stream_.avail_in != 0) {
                        throw wrong(std::to_string(stream_.avail_in) + " bytes follow the end of the recording's DEFLATE stream");
                    }
                    break;
                case Z_OK: break;
                // No progress with room to write: the input ran out before the stream's end.
                case Z_BUF_ERROR: throw wrong("the recording's DEFLATE stream is cut short");
                case Z_DATA_ERROR:
                    throw wrong(std::string("the recording is not raw DEFLATE: ") + (stream_.msg ? stream_.msg : "bad data"));
                default: throw wrong("cannot inflate the recording: out of memory");
            }
            // Text already made is handed over before a missing end is reported; the next refill
            // finds that out.
            if (made > 0) {
                setg(buffer_.data(), buffer_.data(), buffer_.data() + made);
                return traits_type::to_int_type(*gptr());
            }
            // Z_OK without output can mean that the last input was consumed, for instance by a
            // block header, with the end still to come.
            if (!ended_ && stream_.avail_in == 0) throw wrong("the recording's DEFLATE stream is cut short");
        }
        return traits_type::eof();
    }

private:
    std::vector<unsigned char> compressed_;
    z_stream stream_{};
    bool ended_ = false;
    std::array<char, 64 * 1024> buffer_{};
};

LinkRecording::LinkRecording(std::string_view link) {
    // Comes before any decoding, so it also bounds the memory for the decoded bytes and keeps
    // their count within zlib's uInt.
    if (link.size() > kLongestLink) {
        throw wrong("the link is " + std::to_string(link.size()) + " bytes, longer than the " +
                    std::to_string(kLongestLink) + " a link may be");
    }
    const Fragment fragment = readFragment(link);
    start_ = fragment.start;
    inflater_ = std::make_unique<Inflater>(fromBase64Url(fragment.data));
    // The stream keeps a plain pointer to the Inflater, which must exist first and outlive it;
    // text_ is declared after inflater_, so it is destroyed before it.
    text_ = std::make_unique<std::istream>(inflater_.get());
}

// Defined here, where Inflater is complete: unique_ptr cannot delete the type that the header only
// declares.
LinkRecording::~LinkRecording() = default;

}  // namespace trijet
