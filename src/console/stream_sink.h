#pragma once
// A stream as a text sink, for the native program and the tests: written and flushed as the
// stream itself would be.
#include <ostream>

#include "console/text_sink.h"

namespace trijet {

inline TextSink streamSink(std::ostream& out) {
    return {[&out](std::string_view piece) { out << piece; }, [&out] { out.flush(); }};
}

}  // namespace trijet
