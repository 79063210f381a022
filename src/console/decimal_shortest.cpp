// The shortest decimal text of a float or a double, worked out exactly in whole numbers, for the
// build whose library has no floating-point std::to_chars: the same text, digit for digit.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/big_number.h"
#include "console/decimal.h"
#include "console/decimal_exact.h"

namespace trijet::decimal_fallback {
namespace {

// The digits are drawn from fractions over one denominator, `scale`: what is left of the value,
// and its half-gaps to the neighbours above and below. In 64 bits where they fit (every value a
// flight produces), else in a BigNumber.
template <class N>
struct Fractions {
    N rest, scale, upper, lower;
};

using decimal_fallback::takeDigit;  // of big numbers, beside this one of 64 bits
uint32_t takeDigit(uint64_t& rest, uint64_t scale) noexcept {
    const uint64_t digit = rest / scale;
    rest -= digit * scale;
    return static_cast<uint32_t>(digit);
}
int compare(uint64_t a, uint64_t b) noexcept { return a < b ? -1 : a > b ? 1 : 0; }
uint64_t sum(uint64_t a, uint64_t b) noexcept { return a + b; }
BigNumber sum(const BigNumber& a, const BigNumber& b) noexcept {
    BigNumber total = a;
    return total.add(b);
}
void timesTen(uint64_t& n) noexcept { n *= 10; }
void timesTen(BigNumber& n) noexcept { n.multiplyBy(10); }

// Whole numbers both libraries write.
char* writeUnsigned(char* out, uint64_t n) noexcept { return std::to_chars(out, out + 20, n).ptr; }

struct Digits {
    char text[24];
    int count = 0;
    int exponent = 0;  // of the first digit
};

// Digit by digit from the first, whose place is `k`: after each digit d, d itself reads back as
// the value when what is left is within the lower half-gap, d + 1 when it is within the upper one
// (the ends count for an even mantissa, which a tie is read to); with both, the nearer, a tie to
// the even digit. That is the shortest text that reads back, and the nearest of that length.
template <class N>
void drawDigits(Fractions<N> f, bool even, int k, Digits& out) noexcept {
    uint64_t d = 0;
    int length = 0;
    for (;;) {
        d = d * 10 + takeDigit(f.rest, f.scale);
        ++length;
        const int low = compare(f.rest, f.lower);
        const int high = compare(sum(f.rest, f.upper), f.scale);
        const bool down = low < 0 || (low == 0 && even);
        const bool up = high > 0 || (high == 0 && even);
        if (down && up) {
            const int half = compare(sum(f.rest, f.rest), f.scale);
            if (half > 0 || (half == 0 && d % 2 == 1)) ++d;
            break;
        }
        if (down || up) {
            if (up) ++d;
            break;
        }
        timesTen(f.rest);
        timesTen(f.upper);
        timesTen(f.lower);
    }
    const int n = static_cast<int>(writeUnsigned(out.text, d) - out.text);
    out.exponent = k + n - length;  // d + 1 may have carried into a digit more: 10^length
    out.count = n;
    while (out.count > 1 && out.text[out.count - 1] == '0') --out.count;
}

Digits shortestDigits(const Binary& b) noexcept {
    // value = rest / scale exactly, and so are the half-gaps upper / scale and lower / scale.
    const int halving = b.lowerGapHalved ? 1 : 0;
    Fractions<BigNumber> f{BigNumber(b.mantissa), BigNumber(1), BigNumber(1), BigNumber(1)};
    f.rest.shiftLeft(1 + halving);
    f.scale.shiftLeft(1 + halving);
    f.upper.shiftLeft(halving);
    if (b.exponent >= 0) {
        f.rest.shiftLeft(b.exponent);
        f.upper.shiftLeft(b.exponent);
        f.lower.shiftLeft(b.exponent);
    } else {
        f.scale.shiftLeft(-b.exponent);
    }
    // Divided by 10^k, the value is from 1 to 10: log10 only guesses k, the comparisons settle it.
    int k = static_cast<int>(std::floor(std::log10(static_cast<double>(b.mantissa)) + b.exponent * 0.30102999566398120));
    if (k >= 0) {
        f.scale.multiplyByPowerOfTen(k);
    } else {
        f.rest.multiplyByPowerOfTen(-k);
        f.upper.multiplyByPowerOfTen(-k);
        f.lower.multiplyByPowerOfTen(-k);
    }
    for (;;) {
        BigNumber tenTimes = f.scale;
        tenTimes.multiplyBy(10);
        if (compare(f.rest, tenTimes) >= 0) {
            f.scale = tenTimes;
            ++k;
        } else if (compare(f.rest, f.scale) < 0) {
            timesTen(f.rest);
            timesTen(f.upper);
            timesTen(f.lower);
            --k;
        } else {
            break;
        }
    }
    Digits out;
    const bool even = b.mantissa % 2 == 0;
    // The rest stays below 10 scales, the upper half-gap at most 10, their sum below 20: 2^59 keeps
    // all of it in 64 bits.
    if (f.scale.bitLength() <= 59) {
        drawDigits(Fractions<uint64_t>{f.rest.low64(), f.scale.low64(), f.upper.low64(), f.lower.low64()}, even, k, out);
    } else {
        drawDigits(f, even, k, out);
    }
    return out;
}

char* copy(char* out, const char* text) noexcept {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// A whole value's every digit, as the library writes a whole number in the fixed form (1e10f is
// 10000000000, 1.2345679e10f 12345678848). Only numbers shorter than their scientific text get
// here: at most 24 digits.
char* writeWhole(char* out, const Binary& b) noexcept {
    if (b.exponent <= 0) return writeUnsigned(out, b.mantissa >> -b.exponent);
    BigNumber n(b.mantissa);
    n.shiftLeft(b.exponent);
    if (n.bitLength() <= 64) return writeUnsigned(out, n.low64());
    char reversed[32];
    int count = 0;
    while (!n.isZero() && count < 27) {
        uint32_t part = n.divideBy(1000000000);
        for (int i = 0; i < 9 && (part != 0 || !n.isZero()); ++i) {
            reversed[count++] = static_cast<char>('0' + part % 10);
            part /= 10;
        }
    }
    while (count > 0) *out++ = reversed[--count];
    return out;
}

// The fixed form when it is no longer than the scientific (d.ddde±XX), as std::to_chars chooses.
template <class T>
char* writeShortest(char* out, T value) noexcept {
    if (std::isnan(value)) return copy(out, std::signbit(value) ? "-nan" : "nan");
    if (std::signbit(value)) *out++ = '-';
    if (std::isinf(value)) return copy(out, "inf");
    if (value == 0) return copy(out, "0");

    const Binary b = binaryOf(std::fabs(value));
    const Digits d = shortestDigits(b);
    const int count = d.count;
    const int e = d.exponent;
    const int magnitude = e < 0 ? -e : e;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const int fixedLength = e >= count - 1 ? e + 1 : e >= 0 ? count + 1 : count + 1 - e;
    if (fixedLength <= scientificLength) {
        if (e >= count - 1) return writeWhole(out, b);
        if (e < 0) {
            out = copy(out, "0.");
            for (int i = 0; i < -e - 1; ++i) *out++ = '0';
            std::memcpy(out, d.text, static_cast<std::size_t>(count));
            return out + count;
        }
        std::memcpy(out, d.text, static_cast<std::size_t>(e) + 1);
        out += e + 1;
        *out++ = '.';
        std::memcpy(out, d.text + e + 1, static_cast<std::size_t>(count - e - 1));
        return out + (count - e - 1);
    }
    *out++ = d.text[0];
    if (count > 1) {
        *out++ = '.';
        std::memcpy(out, d.text + 1, static_cast<std::size_t>(count - 1));
        out += count - 1;
    }
    out = copy(out, e < 0 ? "e-" : "e+");
    if (magnitude < 10) *out++ = '0';
    return writeUnsigned(out, static_cast<uint64_t>(magnitude));
}

}  // namespace

char* writeShortestDecimal(char* first, float value) noexcept { return writeShortest(first, value); }
char* writeShortestDecimal(char* first, double value) noexcept { return writeShortest(first, value); }

}  // namespace trijet::decimal_fallback
