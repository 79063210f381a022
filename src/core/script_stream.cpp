/*
 * Feeds a stream's buffer to the piecewise read through one reused chunk, so each piece is valid
 * only until the next is asked for.
 */
#include <istream>
#include <streambuf>
#include <vector>

#include "core/script_format.h"

namespace trijet {

Script Script::read(std::istream& in, const ScriptLimits& limits) {
    std::streambuf* const source = in.rdbuf();
    // On the heap: a thread's stack may be small.
    std::vector<char> chunk(64 * 1024);
    return read(
        [source, &chunk]() -> std::string_view {
            if (source == nullptr) return {};
            // Called on the buffer itself because istream::read would catch its exceptions and set
            // badbit instead.
            const std::streamsize got = source->sgetn(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            // A short count is still a piece; only zero or less ends the script.
            return {chunk.data(), got > 0 ? static_cast<std::size_t>(got) : 0};
        },
        limits);
}

}  // namespace trijet
