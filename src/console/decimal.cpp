/*
 * Turns reals into decimal text and back through std::to_chars and std::from_chars when
 * __cpp_lib_to_chars is defined, and otherwise through the decimal_fallback functions of the same
 * names. The fallback's reading half is compiled in both cases. There numberEnd() marks how far
 * the number goes, toLocalePoint() gives a copy of that text the point the C library expects, and
 * strtof or strtod converts it. readAny() ties these steps together and turns the outcome into a
 * from_chars_result.
 */
#include "console/decimal.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace trijet {
namespace {

// What a writer of the shortest text puts in its buffer, as a string.
template <class T>
std::string written(char* (*write)(char*, T) noexcept, T value) {
    char text[kShortestDecimalChars];
    return std::string(text, write(text, value));
}

}  // namespace

std::string shortestDecimal(float value) { return written(writeShortestDecimal, value); }
std::string shortestDecimal(double value) { return written(writeShortestDecimal, value); }

std::string paddedWhole(long value, int width) {
    // Negated as unsigned, because the most negative long has no positive counterpart.
    std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long>(value) : static_cast<unsigned long>(value));
    const int sign = value < 0 ? 1 : 0;
    // The sign takes one place of the width: -5 in width 3 becomes -05. A number already that wide
    // is left whole.
    if (static_cast<int>(digits.size()) + sign < width) digits.insert(0, static_cast<std::size_t>(width - sign) - digits.size(), '0');
    return value < 0 ? std::string(1, '-').append(digits) : digits;
}

// GCC's library has had them since 11; the feature-test macro names exactly that.
#if defined(__cpp_lib_to_chars)
char* writeShortestDecimal(char* first, float value) noexcept {
    return std::to_chars(first, first + kShortestDecimalChars, value).ptr;
}
char* writeShortestDecimal(char* first, double value) noexcept {
    return std::to_chars(first, first + kShortestDecimalChars, value).ptr;
}

std::string decimalDigits(double value, int digits) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return error == std::errc{} ? std::string(text, end) : std::string{};
}
std::string fixedDecimal(double value, int decimals) {
    // A sign and a point beside those 309 digits leave room for 89 decimals; a longer text comes
    // back empty.
    char text[400];  // 1.7976931348623157e308 has 309 whole digits
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc{} ? std::string(text, end) : std::string{};
}

std::from_chars_result readDecimal(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
char* writeShortestDecimal(char* first, float value) noexcept {
    // Without the qualifier this would call itself.
    return decimal_fallback::writeShortestDecimal(first, value);
}
char* writeShortestDecimal(char* first, double value) noexcept {
    return decimal_fallback::writeShortestDecimal(first, value);
}
std::string decimalDigits(double value, int digits) { return decimal_fallback::decimalDigits(value, digits); }
std::string fixedDecimal(double value, int decimals) { return decimal_fallback::fixedDecimal(value, decimals); }
std::from_chars_result readDecimal(const char* first, const char* last, float& value) {
    return decimal_fallback::readDecimal(first, last, value);
}
std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    return decimal_fallback::readDecimal(first, last, value);
}
#endif

namespace decimal_fallback {

// Here the unqualified name finds the fallback's writer, which hides the outer one.
std::string shortestDecimal(float value) { return written(writeShortestDecimal, value); }
std::string shortestDecimal(double value) { return written(writeShortestDecimal, value); }

namespace {

// The C library reads the locale's decimal point; ours is always '.'.
std::string_view localePoint() { return std::localeconv()->decimal_point; }

void toLocalePoint(std::string& text) {
    const std::string_view point = localePoint();
    if (point == ".") return;
    const std::size_t at = text.find('.');
    if (at == std::string::npos) return;
    // Rebuilt rather than overwritten in place, as a locale's point may take more than one byte;
    // 1.5 becomes 1,5 where the point is a comma.
    std::string theirs(text, 0, at);
    theirs.append(point);
    theirs.append(text, at + 1);
    text.swap(theirs);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithWord(const char* at, const char* last, std::string_view word) {
    if (last - at < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so word must be given in
        // small letters.
        if ((at[i] | 0x20) != word[i]) return false;
    }
    return true;
}

const char* skipDigits(const char* p, const char* last) {
    while (p < last && isDigit(*p)) ++p;
    return p;
}

// Where the decimal number starting at `p` ends, as std::from_chars scans it; `p` itself when there
// is none. `special` tells an infinity or a NaN.
const char* numberEnd(const char* p, const char* last, bool& special) {
    special = false;
    if (startsWithWord(p, last, "inf")) {
        special = true;
        return startsWithWord(p, last, "infinity") ? p + 8 : p + 3;
    }
    if (startsWithWord(p, last, "nan")) {
        special = true;
        const char* q = p + 3;
        if (q < last && *q == '(') {
            const char* r = q + 1;
            while (r < last && (isDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_')) ++r;
            if (r < last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* q = skipDigits(p, last);
    bool anyDigit = q != p;
    if (q < last && *q == '.') {
        const char* afterPoint = skipDigits(q + 1, last);
        // Digits on one side are enough: 5. and .5 are numbers, a lone point is not.
        anyDigit = anyDigit || afterPoint != q + 1;
        q = afterPoint;
    }
    if (!anyDigit) return p;
    if (q < last && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r < last && (*r == '+' || *r == '-')) ++r;
        // An exponent without digits is left out: 1e+ ends after the 1.
        if (r < last && isDigit(*r)) q = skipDigits(r, last);
    }
    return q;
}

// A float is read by strtof directly, since going through double would round twice and could miss
// the nearest float.
template <class T>
T parsed(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
    else return std::strtod(text, end);
}

template <class T>
std::from_chars_result readAny(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    bool special = false;
    const char* end = numberEnd(p, last, special);
    // A minus with no number after it is handed back from first, sign included.
    if (end == p) return {first, std::errc::invalid_argument};

    // The copy ends the text with a zero for the C library and keeps it from reading on: of 0x10
    // only the 0 is passed, never the hexadecimal.
    std::string text(first, end);
    toLocalePoint(text);
    // The library sets errno only on failure, so an older ERANGE would be taken for this call's.
    errno = 0;
    char* stop = nullptr;
    const T result = parsed<T>(text.c_str(), &stop);
    // Too large, or so small that nothing is left: the library refuses both.
    if (!special && errno == ERANGE && (std::isinf(result) || result == 0)) {
        // 1e999 stops here, value untouched, with the pointer past the number; a denormal that
        // raises ERANGE is not zero and goes on.
        return {end, std::errc::result_out_of_range};
    }
    value = result;
    return {end, std::errc{}};
}

}  // namespace

std::from_chars_result readDecimal(const char* first, const char* last, float& value) {
    return readAny(first, last, value);
}
std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    return readAny(first, last, value);
}

}  // namespace decimal_fallback
}  // namespace trijet
