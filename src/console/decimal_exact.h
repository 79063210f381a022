#pragma once
// What the exact decimal texts of the fallback (decimal_shortest.cpp, decimal_rounded.cpp) share:
// a real as a whole mantissa and a power of two, and a digit taken from a fraction of big numbers.
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "console/big_number.h"

namespace trijet::decimal_fallback {

// A finite, positive value as mantissa × 2^exponent, and what reading a decimal back needs of it.
struct Binary {
    uint64_t mantissa = 0;
    int exponent = 0;
    bool lowerGapHalved = false;  // the value below is nearer: the mantissa is a power of two
};

template <class T>
inline Binary binaryOf(T value) noexcept {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    constexpr int kFractionBits = std::numeric_limits<T>::digits - 1;
    constexpr int kBias = std::numeric_limits<T>::max_exponent - 1;
    constexpr int kExponentBits = static_cast<int>(sizeof(T)) * 8 - 1 - kFractionBits;
    Bits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // no std::bit_cast in the WebAssembly build's library
    const uint64_t fraction = bits & ((Bits{1} << kFractionBits) - 1);
    const int biased = static_cast<int>((bits >> kFractionBits) & ((Bits{1} << kExponentBits) - 1));
    if (biased == 0) return {fraction, 1 - kBias - kFractionBits, false};
    return {fraction | (uint64_t{1} << kFractionBits), biased - kBias - kFractionBits, fraction == 0 && biased > 1};
}

// The next digit of rest / scale (below 10), what is left staying in `rest`.
inline uint32_t takeDigit(BigNumber& rest, const BigNumber& scale) noexcept {
    uint32_t digit = 0;
    for (; compare(rest, scale) >= 0; ++digit) rest.subtract(scale);
    return digit;
}

}  // namespace trijet::decimal_fallback
