#pragma once
// Where a run's text goes (the headless machine's dumps and shown fields, its script errors):
// plain functions, so that what takes the text says nothing of how it is kept. Natively that is a
// stream (console/stream_sink.h); the page keeps a string.
#include <functional>
#include <string>
#include <string_view>

namespace trijet {

// `write` takes each piece in order; none takes nothing. `flush`, when there is one, is called
// where what was written must have left: before an error is told and at the end of a run.
struct TextSink {
    std::function<void(std::string_view)> write;
    std::function<void()> flush;
};

// Everything written appended to `text`.
inline TextSink stringSink(std::string& text) {
    return {[&text](std::string_view piece) { text.append(piece); }, {}};
}

}  // namespace trijet
