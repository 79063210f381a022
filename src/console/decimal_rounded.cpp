// A real to a given number of digits, rounded exactly (half to even on the value the bits hold),
// for the build whose library has no floating-point std::to_chars: the same text as %.*f and %.*g
// write, without the C library's printf, which would bring its long-double arithmetic along.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/big_number.h"
#include "console/decimal.h"
#include "console/decimal_exact.h"

namespace trijet::decimal_fallback {
namespace {

// A finite value > 0 rounded: its digits from the first, and the place of the first (10^exponent).
// None when it rounds to nothing.
struct Rounded {
    std::string digits;
    int exponent = 0;
};

// As many digits as countOf(k) asks, k the place of the first; 0 rounds to the place above it, and
// less than 0 leaves nothing (the value is below a tenth of the last place kept).
template <class CountOf>
Rounded roundedDigits(double value, const CountOf& countOf) {
    // value = mantissa × 2^exponent exactly: rest / scale.
    const Binary b = binaryOf(value);
    BigNumber rest(b.mantissa);
    BigNumber scale(1);
    if (b.exponent >= 0) {
        rest.shiftLeft(b.exponent);
    } else {
        scale.shiftLeft(-b.exponent);
    }
    // Divided by 10^k the value is from 1 to 10: log10 only guesses k, the comparisons settle it.
    int k = static_cast<int>(std::floor(std::log10(value)));
    if (k >= 0) {
        scale.multiplyByPowerOfTen(k);
    } else {
        rest.multiplyByPowerOfTen(-k);
    }
    for (;;) {
        BigNumber tenTimes = scale;
        tenTimes.multiplyBy(10);
        if (compare(rest, tenTimes) >= 0) {
            scale = tenTimes;
            ++k;
        } else if (compare(rest, scale) < 0) {
            rest.multiplyBy(10);
            --k;
        } else {
            break;
        }
    }
    const int count = countOf(k);
    Rounded r{std::string{}, k};
    if (count < 0) return r;
    if (count == 0) {
        scale.multiplyBy(10);  // what is left is a part of the place above the first digit
        r.exponent = k + 1;
    }
    for (int i = 0; i < count; ++i) {
        if (i > 0) rest.multiplyBy(10);
        r.digits += static_cast<char>('0' + takeDigit(rest, scale));
    }
    // Half to even: what is left against half the last place.
    BigNumber twice = rest;
    twice.shiftLeft(1);
    const int half = compare(twice, scale);
    const bool oddLast = !r.digits.empty() && (r.digits.back() - '0') % 2 == 1;
    if (half < 0 || (half == 0 && !oddLast)) return r;
    std::size_t at = r.digits.size();
    for (; at > 0 && r.digits[at - 1] == '9'; --at) r.digits[at - 1] = '0';
    if (at > 0) {
        ++r.digits[at - 1];
    } else {
        // Carried through every nine: one place up, the count the same (the digit dropped is a 0).
        r.digits.insert(0, 1, '1');
        if (count > 0) {
            r.digits.pop_back();
            ++r.exponent;
        }
    }
    return r;
}

// The digit at place 10^place of a rounded value, 0 outside its digits.
char digitAt(const Rounded& r, int place) {
    const int index = r.exponent - place;
    return index >= 0 && index < static_cast<int>(r.digits.size()) ? r.digits[static_cast<std::size_t>(index)] : '0';
}

// The places from 10^high down to 10^low, a point before the first below 10^0.
void appendFixed(std::string& out, const Rounded& r, int high, int low) {
    for (int place = high; place >= low; --place) {
        if (place == -1) out += '.';
        out += digitAt(r, place);
    }
}

bool special(std::string& out, double value) {
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
        return true;
    }
    if (std::signbit(value)) out += '-';
    if (std::isinf(value)) out += "inf";
    return std::isinf(value);
}

void dropTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
}

}  // namespace

std::string fixedDecimal(double value, int decimals) {
    std::string out;
    if (special(out, value)) return out;
    const double size = std::fabs(value);
    Rounded r;
    if (size != 0) r = roundedDigits(size, [decimals](int k) { return k + 1 + decimals; });
    appendFixed(out, r, r.digits.empty() ? 0 : std::max(r.exponent, 0), -decimals);
    return out;
}

// As %.*g: the digits in the fixed form when the exponent is from -4 to below their count, else
// d.ddde±XX; no zeros at the end of a fraction, no point without one.
std::string decimalDigits(double value, int digits) {
    std::string out;
    if (special(out, value)) return out;
    const int count = std::max(digits, 1);
    const double size = std::fabs(value);
    if (size == 0) return out + "0";
    const Rounded r = roundedDigits(size, [count](int) { return count; });
    const int x = r.exponent;
    std::string text;
    if (x >= -4 && x < count) {
        appendFixed(text, r, std::max(x, 0), x - count + 1);
    } else {
        appendFixed(text, Rounded{r.digits, 0}, 0, 1 - count);
        dropTrailingZeros(text);
        text += x < 0 ? "e-" : "e+";
        const int magnitude = x < 0 ? -x : x;
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
        return out + text;
    }
    dropTrailingZeros(text);
    return out + text;
}

}  // namespace trijet::decimal_fallback
