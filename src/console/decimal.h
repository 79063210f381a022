#pragma once
// Reals as decimal text and back, the same digits on every build and in every locale: the number
// entry, the station records, the flight log and the state fields all go through here. Where the
// standard library has the floating-point std::to_chars/std::from_chars they do the work; where it
// lacks them (the WebAssembly build's library) our own exact arithmetic writes the text, and the
// C library reads it, behind a '.' of our own.
#include <charconv>
#include <cstddef>
#include <string>

namespace trijet {

// The shortest text that reads back as the same value, as std::to_chars(first, last, value) writes it.
std::string shortestDecimal(float value);
std::string shortestDecimal(double value);

// The same text at `first`, which has room for kShortestDecimalChars; returns its end. Allocates
// nothing: the flight log writes some twenty of them every frame.
inline constexpr std::size_t kShortestDecimalChars = 32;  // "-1.7976931348623157e+308" is 24
char* writeShortestDecimal(char* first, float value) noexcept;
char* writeShortestDecimal(char* first, double value) noexcept;

// `digits` significant digits, as std::to_chars(..., chars_format::general, digits) and %.*g write them.
std::string decimalDigits(double value, int digits);
// `decimals` digits after the point, as std::to_chars(..., chars_format::fixed, decimals) and %.*f write them.
std::string fixedDecimal(double value, int decimals);

// A whole number with at least `width` digits, zeros after any sign, as %0*ld writes it.
std::string paddedWhole(long value, int width);

// A decimal number at the front of [first, last), read as std::from_chars reads it (no blanks, no
// '+', no hexadecimal); a value out of range is refused and `value` keeps what it had.
std::from_chars_result readDecimal(const char* first, const char* last, float& value);
std::from_chars_result readDecimal(const char* first, const char* last, double& value);

// The fallback itself, always built so that it is tested against the library everywhere.
namespace decimal_fallback {
std::string shortestDecimal(float value);
std::string shortestDecimal(double value);
char* writeShortestDecimal(char* first, float value) noexcept;
char* writeShortestDecimal(char* first, double value) noexcept;
std::string decimalDigits(double value, int digits);
std::string fixedDecimal(double value, int decimals);
std::from_chars_result readDecimal(const char* first, const char* last, float& value);
std::from_chars_result readDecimal(const char* first, const char* last, double& value);
}  // namespace decimal_fallback

}  // namespace trijet
