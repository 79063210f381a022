/*
 * Escapes text into a quoted JSON string, appended byte by byte.
 */
#include "console/json_text.h"

namespace trijet {

void appendJsonString(std::string& json, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    json.push_back('"');
    for (const char c : text) {
        // Unsigned, or bytes from 0x80 up could be negative and pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json.push_back('\\');
            json.push_back(c);
        } else if (byte < 0x20) {
            json.append("\\u00").push_back(kHex[byte >> 4]);
            json.push_back(kHex[byte & 15]);
        } else {
            json.push_back(c);
        }
    }
    json.push_back('"');
}

}  // namespace trijet
