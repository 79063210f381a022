/*
 * Turns outside text into a displayable form, one UTF-8 character at a time. visibleText asks
 * decodeUtf8 what starts at each position, then copies it, escapes it or cuts the text there.
 * trimmed stands apart and only narrows a view of its input.
 */
#include "console/text_limits.h"

namespace trijet {

std::size_t decodeUtf8(std::string_view text, char32_t& codePoint) {
    if (text.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    std::size_t length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    // Keeps the first byte's payload bits: for E2 94 82 the mask 0x7F >> 3 is 0x0F, which leaves
    // 2, and the next two bytes bring it to 0x2502.
    codePoint = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is
    // refused.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

std::string visibleText(std::string_view text, std::size_t mostBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        // The next character as shown: itself, or its escape.
        char unit[8];
        std::size_t unitSize = 0;
        char32_t cp = 0;
        std::size_t length = decodeUtf8(text.substr(at), cp);
        if (length == 0 || cp < 0x20 || cp == 0x7F) {
            const auto b = static_cast<unsigned char>(text[at]);
            // A bad sequence uses up one byte only, so a good character right after it is still
            // found.
            length = 1;
            unitSize = 4;
            unit[0] = '\\', unit[1] = 'x', unit[2] = kHex[b >> 4], unit[3] = kHex[b & 0xF];
        } else if (cp >= 0x80 && cp < 0xA0) {
            unitSize = 6;
            unit[0] = '\\', unit[1] = 'u', unit[2] = '0', unit[3] = '0', unit[4] = kHex[cp >> 4], unit[5] = kHex[cp & 0xF];
        } else if (cp == '\\') {
            unitSize = 2;
            unit[0] = unit[1] = '\\';
        } else {
            unitSize = length;
            text.copy(unit, length, at);
        }
        // shown never exceeds mostBytes, so the subtraction cannot wrap. With 38 of 40 bytes used,
        // a four-byte escape is cut; the note itself goes past the bound.
        if (unitSize > mostBytes - shown.size()) {
            shown.append("... (").append(std::to_string(text.size()));
            return shown.append(text.size() == 1 ? " byte)" : " bytes)");
        }
        shown.append(unit, unitSize);
        at += length;
    }
    return shown;
}

// Removes spaces only, not tabs. The result points into the caller's characters, which must
// outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace trijet
