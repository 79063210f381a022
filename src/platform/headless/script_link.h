#pragma once
// A recording carried in a link, wherever a recording is read by name:
//
//   link     = [ "https://" HOST PATH ] "#" fragment  |  fragment
//   fragment = "r=" DATA [ "&f=" N ] [ "&c=1" ]      the parts in any order, each once
//
// DATA is the recording's text compressed as raw DEFLATE (RFC 1951) and written in base64url
// without padding (RFC 4648, section 5); N (1 to 32767) is the flight's own frame number where a
// replay starts, held; c=1 hands the controls to the viewer there.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace trijet {

// The longest link taken, in bytes: well inside what browsers' address bars and the common chat
// apps carry whole, and some five times a whole flight's link.
inline constexpr std::size_t kLongestLink = 32 * 1024;

// Whether `name` is written as a link rather than a file name: it starts with "https://",
// "http://", "#" or "r=".
bool looksLikeLink(std::string_view name);


// Where a link asks a replay to start.
struct LinkStart {
    int16_t frame = 0;  // the flight's own frame number; 0 from the start, playing
    bool takeOver = false;
};

// A link's recording, inflated as it is read; its stream throws LinkError for a stream cut
// short, data that is not DEFLATE, or bytes after the stream's end.
struct LinkError {
    std::string what;  // one line, no trailing newline
};
class LinkRecording {
public:
    // Throws LinkError for a link too long, without a recording, with a wrong part or with
    // DATA that is not base64url.
    explicit LinkRecording(std::string_view link);
    ~LinkRecording();
    LinkRecording(const LinkRecording&) = delete;
    LinkRecording& operator=(const LinkRecording&) = delete;

    LinkStart start() const { return start_; }
    // The recording's text, inflated only as far as it is read.
    std::istream& text() { return *text_; }

private:
    class Inflater;
    LinkStart start_;
    std::unique_ptr<Inflater> inflater_;
    std::unique_ptr<std::istream> text_;
};

}  // namespace trijet
