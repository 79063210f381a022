#include "console/print_format.h"

#include <algorithm>
#include <cmath>

namespace trijet {
namespace {

// No readout comes near ten digits; larger values saturate, which keeps the scaled value of up to
// nine decimals within 64 bits.
constexpr int kMaxDigits = 10;

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                             1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20,
                             1e21, 1e22};
constexpr uint64_t kPow10Int[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                  10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                  100000000000ull, 1000000000000ull, 10000000000000ull,
                                  100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                  100000000000000000ull, 1000000000000000000ull};

// Exact up to 10^22; beyond that (the smallest and largest floats) a product of the table's,
// which is near enough for seven digits.
double pow10(int e) {
    if (e < 0) return 1.0 / pow10(-e);
    double p = 1.0;
    for (; e > 22; e -= 22) p *= kPow10[22];
    return p * kPow10[e];
}

// Every float has its digits between 10^-45 (the smallest denormal) and 10^39.
constexpr int kLowestExponent = -44;
constexpr int kHighestExponent = 39;

// Number of digits before the point: the d with 10^(d-1) <= a < 10^d, for a > 0.
int decimalExponent(double a) {
    int d = 1;
    if (a >= 1.0) {
        while (d < kHighestExponent && a >= pow10(d)) ++d;
    } else {
        while (d > kLowestExponent && a < pow10(d - 1)) --d;
    }
    return d;
}

// The magnitude a (>= 0) taken to 7 significant digits, as single precision carries, and then
// rounded to m decimals with halves away from zero; returned as a whole number of 10^-m.
uint64_t roundedScaled(double a, int m) {
    if (!(a > 0)) return 0;
    int d = decimalExponent(a);
    if (d + m < 0) return 0;  // a < 10^-(m+1): rounds to nothing
    if (d > kMaxDigits) return kPow10Int[kMaxDigits] * kPow10Int[m] - 1;
    int shift = 7 - d;
    auto t = static_cast<uint64_t>(std::nearbyint(a * pow10(shift)));
    int k = shift - m;
    if (k <= 0) return t * kPow10Int[-k];
    if (k > 18) return 0;
    uint64_t p = kPow10Int[k];
    return (t + p / 2) / p;
}

void appendDigits(TextBuffer& out, uint64_t v) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) out.append(digits[--n]);
}

int digitCount(uint64_t v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// One numeric field: n positions before the point, m after it (hasPoint tells whether the
// field has a point at all).
void formatNumberField(TextBuffer& out, double value, int n, int m, bool hasPoint) {
    if (!std::isfinite(value)) value = 0;
    uint64_t q = roundedScaled(std::fabs(value), m);
    uint64_t whole = q / kPow10Int[m];
    uint64_t fraction = q % kPow10Int[m];
    bool negative = value < 0 && q != 0;
    bool writeWhole = whole != 0 || n >= 1;
    int needed = (negative ? 1 : 0) + (writeWhole ? digitCount(whole) : 0);
    if (needed > n) {
        out.append('%');
    } else {
        out.appendSpaces(n - needed);
    }
    if (negative) out.append('-');
    if (writeWhole) appendDigits(out, whole);
    if (hasPoint) {
        out.append('.');
        for (int i = m - 1; i >= 0; --i) out.append(static_cast<char>('0' + fraction / kPow10Int[i] % 10));
    }
}

}  // namespace

void formatInteger(TextBuffer& out, int16_t n) {
    out.append(n < 0 ? '-' : ' ');
    appendDigits(out, static_cast<uint64_t>(n < 0 ? -static_cast<int>(n) : n));
    out.append(' ');
}

void formatReal(TextBuffer& out, float x) {
    double a = std::fabs(static_cast<double>(x));
    out.append(x < 0 ? '-' : ' ');
    if (!(a > 0) || !std::isfinite(a)) {
        out.append("0 ");
        return;
    }
    int d = decimalExponent(a);
    auto t = static_cast<uint64_t>(std::nearbyint(a * pow10(7 - d)));
    if (t >= 10000000) {  // rounding carried into an eighth digit
        t /= 10;
        ++d;
    }
    char digits[7];
    for (int i = 6; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + t % 10);
        t /= 10;
    }
    int significant = 7;
    while (significant > 1 && digits[significant - 1] == '0') --significant;

    if (d > 7 || d < -1) {  // exponent form: d.ddddddE+XX
        out.append(digits[0]);
        if (significant > 1) {
            out.append('.');
            for (int i = 1; i < significant; ++i) out.append(digits[i]);
        }
        int e = d - 1;
        out.append('E');
        out.append(e < 0 ? '-' : '+');
        int ae = e < 0 ? -e : e;
        out.append(static_cast<char>('0' + ae / 10));
        out.append(static_cast<char>('0' + ae % 10));
    } else if (d <= 0) {
        out.append('.');
        for (int i = 0; i < -d; ++i) out.append('0');
        for (int i = 0; i < significant; ++i) out.append(digits[i]);
    } else {
        for (int i = 0; i < d; ++i) out.append(digits[i]);
        if (significant > d) {
            out.append('.');
            for (int i = d; i < significant; ++i) out.append(digits[i]);
        }
    }
    out.append(' ');
}

void formatFields(TextBuffer& out, std::string_view format, std::initializer_list<FormatArg> args) {
    const FormatArg* next = args.begin();
    auto take = [&]() -> const FormatArg* { return next != args.end() ? next++ : nullptr; };

    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        bool numeric = c == '#' || (c == '.' && i + 1 < format.size() && format[i + 1] == '#');
        if (numeric) {
            int n = 0, m = 0;
            bool point = false;
            while (i < format.size()) {
                if (format[i] == '#') {
                    (point ? m : n) += 1;
                } else if (format[i] == '.' && !point) {
                    point = true;
                } else {
                    break;
                }
                ++i;
            }
            if (m > 9) m = 9;
            const FormatArg* arg = take();
            formatNumberField(out, arg && !arg->isText ? arg->number : 0.0, n, m, point);
            continue;
        }
        if (c == '\\') {
            std::size_t close = format.find('\\', i + 1);
            bool spacesOnly = close != std::string_view::npos &&
                              format.substr(i + 1, close - i - 1).find_first_not_of(' ') == std::string_view::npos;
            if (spacesOnly) {
                std::size_t width = close - i + 1;
                const FormatArg* arg = take();
                std::string_view text = arg && arg->isText ? arg->text : std::string_view{};
                text = text.substr(0, width);
                out.append(text);
                out.appendSpaces(static_cast<int>(width - text.size()));
                i = close + 1;
                continue;
            }
        }
        out.append(c);
        ++i;
    }
}

void formatFixedDigits(TextBuffer& out, int v, int width) {
    static constexpr int kPowers[] = {1, 10, 100, 1000, 10000, 100000};
    width = std::clamp(width, 1, 5);
    int shown = v + kPowers[width];
    char digits[5];
    for (int i = 0; i < width; ++i) {
        digits[i] = static_cast<char>('0' + (shown % 10 + 10) % 10);
        shown /= 10;
    }
    for (int i = width - 1; i >= 0; --i) out.append(digits[i]);
}

}  // namespace trijet
