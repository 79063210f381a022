#pragma once
// Every real-to-integer conversion and every 16-bit counter goes through here, so that the
// rounding rule is the same everywhere and nothing overflows: a value that does not fit a
// 16-bit integer saturates at its limit and the flight goes on.
#include <cmath>
#include <cstdint>

namespace trijet {

constexpr int16_t kInt16Min = -32768;
constexpr int16_t kInt16Max = 32767;

// Saturates any whole number (held as a double) into the 16-bit range; NaN becomes 0.
constexpr int16_t saturate16(double whole) {
    if (!(whole == whole)) return 0;
    if (whole <= kInt16Min) return kInt16Min;
    if (whole >= kInt16Max) return kInt16Max;
    return static_cast<int16_t>(whole);
}

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3), saturated.
inline int16_t roundToInt16(double x) { return saturate16(std::round(x)); }

// The integer part of a real is its floor (-0.5 -> -1), saturated.
inline int16_t floorToInt16(double x) { return saturate16(std::floor(x)); }

// 16-bit arithmetic that saturates instead of overflowing.
constexpr int16_t addSat(int16_t a, int b) { return saturate16(static_cast<double>(a) + b); }

// The single-precision functions of the flight: computed in double and rounded once, so no
// result depends on how a math library rounds its last bit.
inline float sinF(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float cosF(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float atanF(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
inline float sqrtF(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

}  // namespace trijet
