// Outside text shown through visibleText, fed any bytes: what comes out is UTF-8 that no terminal
// obeys (no C0, DEL or C1 control), within its bound, plain text unchanged, and the text read back
// from it exactly (the escapes are unambiguous; a cut one ends on a whole character).
//
// The input: the first byte is the most bytes shown (255: the whole, as for a file name), the rest
// the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_limits.h"

namespace {

[[noreturn]] void fault(const char* what, std::size_t value) {
    std::fprintf(stderr, "visibleText: %s (%zu)\n", what, value);
    std::abort();
}

// A strict UTF-8 reading of its own (not the one under test): the code point at `at`, or -1.
long codePointAt(std::string_view s, std::size_t& at) {
    const auto b = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const unsigned lead = b(at);
    const std::size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                            : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return -1;
    long cp = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(at + i) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b(at + i) & 0x3F);
    }
    constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    at += n;
    return cp;
}

bool isControl(long cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The text that `shown` stands for; nullopt when an escape in it is not one visibleText makes.
std::optional<std::string> readBack(std::string_view shown) {
    std::string text;
    for (std::size_t at = 0; at < shown.size();) {
        if (shown[at] != '\\') {
            text += shown[at++];
            continue;
        }
        const std::string_view rest = shown.substr(at + 1);
        if (rest.starts_with('\\')) {
            text += '\\';
            at += 2;
        } else if (rest.size() >= 3 && rest[0] == 'x' && hexDigit(rest[1]) >= 0 && hexDigit(rest[2]) >= 0) {
            text += static_cast<char>(hexDigit(rest[1]) * 16 + hexDigit(rest[2]));
            at += 4;
        } else if (rest.size() >= 5 && rest.starts_with("u00") && (rest[3] == '8' || rest[3] == '9') && hexDigit(rest[4]) >= 0) {
            text += '\xC2';
            text += static_cast<char>(0x80 + (rest[3] - '8') * 16 + hexDigit(rest[4]));
            at += 6;
        } else {
            return std::nullopt;
        }
    }
    return text;
}

void check(std::string_view text, std::size_t most) {
    const std::string shown = trijet::visibleText(text, most);
    for (std::size_t at = 0; at < shown.size();) {
        const long cp = codePointAt(shown, at);
        if (cp < 0) fault("not UTF-8 at byte", at);
        if (isControl(cp)) fault("a control character shown", static_cast<std::size_t>(cp));
    }

    const std::string whole = trijet::visibleText(text, trijet::kWholeText);
    const std::optional<std::string> back = readBack(whole);
    if (!back || *back != text) fault("the shown text does not read back as the text", whole.size());

    bool plain = text.find('\\') == std::string_view::npos;
    for (std::size_t at = 0; plain && at < text.size();) {
        const long cp = codePointAt(text, at);
        plain = cp >= 0 && !isControl(cp);
    }
    if (plain && whole != text) fault("plain text changed", text.size());

    if (whole.size() <= most) {
        if (shown != whole) fault("text within the bound was cut", whole.size());
        return;
    }
    const std::string said = "... (" + std::to_string(text.size()) + (text.size() == 1 ? " byte)" : " bytes)");
    if (shown.size() < said.size() || !shown.ends_with(said)) fault("a cut without its length", shown.size());
    const std::string kept = shown.substr(0, shown.size() - said.size());
    if (kept.size() > most) fault("more shown than the bound", kept.size());
    // What is kept is a run of whole characters, each shown as it is in the whole.
    const std::optional<std::string> keptText = readBack(kept);
    if (!whole.starts_with(kept) || !keptText || trijet::visibleText(*keptText, trijet::kWholeText) != kept) {
        fault("cut inside a character or an escape", kept.size());
    }
    // ... and as many as the bound allows.
    std::size_t next = kept.size();
    if (whole[next] == '\\') {
        next += whole[next + 1] == '\\' ? 2 : whole[next + 1] == 'x' ? 4 : 6;
    } else if (codePointAt(whole, next) < 0) {
        fault("the whole is not UTF-8", next);
    }
    if (next <= most) fault("cut before the bound", kept.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t most = data[0] == 255 ? trijet::kWholeText : data[0];
    check(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), most);
    return 0;
}
