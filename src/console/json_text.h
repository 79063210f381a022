#pragma once
// Text handed to the page as JSON: a string with its quotes, backslashes and control characters
// escaped, so that no text of ours or of a recording's can end it early.
#include <string>
#include <string_view>

namespace trijet {

void appendJsonString(std::string& json, std::string_view text);

}  // namespace trijet
