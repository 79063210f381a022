/*
 * Works on text byte by byte: decoding checks a whole UTF-8 sequence before it reports a length,
 * while cutting and trimming look at single bytes and accept malformed text too.
 */
#include "console/text_limits.h"

namespace trijet {
namespace {

constexpr std::size_t kShortenedBytes = 40;

}  // namespace

std::size_t decodeUtf8(std::string_view text, char32_t& codePoint) {
    if (text.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    std::size_t length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    // The mask drops the length bits of the first byte: 0xC3 & (0x7F >> 2) is 3, and with 0xA9
    // after it the result is 0xE9. codePoint may be overwritten even when 0 is returned.
    codePoint = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: C0 80 decodes to 0, below 0x80, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

std::string shortened(std::string_view text) {
    if (text.size() <= kShortenedBytes) return std::string(text);
    // The text is longer than 40 bytes here, so text[cut], the first byte left out, exists.
    std::size_t cut = kShortenedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    std::string cutText(text.substr(0, cut));
    return cutText.append("...");
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace trijet
