#include "console/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The fallback is what the WebAssembly build uses; here it is held to the library's own
// conversions, which this build has.
namespace trijet {
namespace {

namespace fb = decimal_fallback;

// The shortest text that reads back as the same value, which is what to_chars gives when no format
// or precision is named.
template <class T>
std::string libraryShortest(T value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    EXPECT_EQ(error, std::errc{});
    return std::string(text, end);
}

template <class T>
void expectReadsAsLibrary(const std::string& text) {
    // Both results start at the same odd value. from_chars leaves its target unchanged on an
    // error, so the comparison also requires the fallback to leave it alone.
    T ours = -7, theirs = -7;
    const auto a = fb::readDecimal(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    // A NaN is unequal even to itself, so it is only checked for being one. Other values are
    // compared bit by bit, which also tells -0.0 from 0.0.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
    } else {
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        EXPECT_EQ(std::bit_cast<Bits>(ours), std::bit_cast<Bits>(theirs))
            << "'" << text << "': " << ours << " vs " << theirs;
    }
}

// Values a flight produces and values at the edges of the forms: whole numbers that are printed
// with trailing zeros, powers of ten where the shortest form turns scientific, halves, negatives.
template <class T>
std::vector<T> chosenValues() {
    std::vector<T> values = {T(0.1), T(0.8), T(50.5), T(250), T(1e-5), T(1.5e-7), T(123456), T(1234567),
                             T(1e10), T(1.2345679e10), T(16777216), T(16777217), T(3.4e38), T(52.3125),
                             T(-4.25), T(-0.0), T(0.0), T(9.999999e-5), T(1e15), T(1e16), T(1e17), T(1e22),
                             T(9007199254740993.0), T(123450000), std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(), std::numeric_limits<T>::lowest()};
    // For each power of ten from 1e-12 to 1e24, also three times it and its nearest neighbour
    // towards zero, where the digits turn into a long run of nines.
    for (int e = -12; e <= 24; ++e) {
        values.push_back(static_cast<T>(std::pow(10.0, e)));
        values.push_back(static_cast<T>(3 * std::pow(10.0, e)));
        values.push_back(std::nextafter(static_cast<T>(std::pow(10.0, e)), T(0)));
    }
    return values;
}

// Finite values spread over every exponent, from random bit patterns.
template <class T>
std::vector<T> randomValues(int count) {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    // The fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937_64 generator(20261216);
    std::vector<T> values;
    while (static_cast<int>(values.size()) < count) {
        // For float only the low 32 bits of each 64-bit draw are used. Infinities, NaNs and
        // subnormals are dropped and drawn again until the count is reached.
        const T value = std::bit_cast<T>(static_cast<Bits>(generator()));
        if (std::isfinite(value) && std::fpclassify(value) != FP_SUBNORMAL) values.push_back(value);
    }
    return values;
}

template <class T>
void expectShortestAsLibrary(const std::vector<T>& values) {
    int mismatches = 0;
    for (T value : values) {
        const std::string ours = fb::shortestDecimal(value);
        const std::string theirs = libraryShortest(value);
        // Only the first ten differences are printed, but the counter goes on for the final check.
        if (ours != theirs && ++mismatches <= 10) ADD_FAILURE() << ours << " vs " << theirs;
        expectReadsAsLibrary<T>(theirs);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Decimal, FallbackWritesTheShortestTextOfFloatsAsTheLibrary) {
    expectShortestAsLibrary(chosenValues<float>());
    expectShortestAsLibrary(randomValues<float>(20000));
}

TEST(Decimal, FallbackWritesTheShortestTextOfDoublesAsTheLibrary) {
    expectShortestAsLibrary(chosenValues<double>());
    expectShortestAsLibrary(randomValues<double>(5000));
}

// At a power of two the value below is nearer than the one above, so the half-gaps differ: the
// shortest text may lie on the wide side only (1.2621775e-29f, not 1.26217745e-29). Every power of
// two of both types, every denormal's neighbourhood, and the buffer version writing the same.
template <class T>
std::vector<T> powersOfTwoAndNeighbours() {
    std::vector<T> values;
    for (int e = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
         e < std::numeric_limits<T>::max_exponent; ++e) {
        const T power = std::ldexp(T(1), e);
        values.insert(values.end(), {power, std::nextafter(power, T(0)), std::nextafter(power, T(2) * power)});
    }
    return values;
}

TEST(Decimal, FallbackWritesTheShortestTextAtPowersOfTwoAsTheLibrary) {
    expectShortestAsLibrary(powersOfTwoAndNeighbours<float>());
    expectShortestAsLibrary(powersOfTwoAndNeighbours<double>());
    for (const float value : {1.2621775e-29f, -52.3125f, 16777216.0f, 1e-45f}) {
        char text[kShortestDecimalChars];
        EXPECT_EQ(std::string(text, fb::writeShortestDecimal(text, value)), libraryShortest(value));
    }
}

// To a number of digits, %.*g's and %.*f's texts: every exponent, the ties the bits hold exactly
// (half to even), the carries through nines, the denormals, a value that rounds to nothing.
TEST(Decimal, FallbackWritesRoundedDigitsAsTheLibrary) {
    std::vector<double> values = chosenValues<double>();
    const std::vector<double> more = randomValues<double>(2000);
    values.insert(values.end(), more.begin(), more.end());
    values.insert(values.end(), {0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.005, 999.96, 9.5, 99.95, -0.04, 0.049,
                                 5e-324, 2.2250738585072009e-308, 1e23, 4503599627370497.5,
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()});
    const auto library = [](double value, std::chars_format form, int digits) {
        char text[400];
        auto [end, error] = std::to_chars(text, text + sizeof text, value, form, digits);
        return error == std::errc{} ? std::string(text, end) : std::string("(too long)");
    };
    int mismatches = 0;
    const auto expectSame = [&](const std::string& ours, const std::string& theirs, double value, int digits) {
        if (ours != theirs && ++mismatches <= 10) ADD_FAILURE() << value << " to " << digits << ": " << ours << " vs " << theirs;
    };
    for (double value : values) {
        for (int digits : {0, 1, 2, 6, 9, 17}) {
            expectSame(fb::decimalDigits(value, digits), library(value, std::chars_format::general, digits), value, digits);
        }
        for (int decimals : {0, 1, 2, 3, 6}) {
            expectSame(fb::fixedDecimal(value, decimals), library(value, std::chars_format::fixed, decimals), value, decimals);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// What the number entry and the station records hand it, and the texts where a reader stops early
// or refuses.
TEST(Decimal, FallbackReadsAsTheLibrary) {
    // Where the reader stops is compared as well: "1.5e" is read as 1.5 with the e left over, and
    // "0x10" as 0. A leading plus or blank is refused. The long 1.0000000596... text lies just
    // above the midpoint between 1 and the next float, so its very last digit decides the
    // rounding.
    const char* texts[] = {"0", "12", "-7", "250", "12.", ".5", "-.25", "007.50", "3.4028235e38", "52.3125",
                           "0.1", "1e3", "1E-3", "1.5e", "1e+", "2e-x", "5.x", "-", ".", "", "abc", "+1", " 1",
                           "0x10", "1,5", "1e999", "-1e999", "1e-999", "inf", "-Infinity", "nan", "nan(12)", "info",
                           "99999999999999999999999999", "0.000000000000000000000000000000000000001",
                           "1.00000005960464477539062500000000001", "32767.5", "-32768.4999", "4.9e-324"};
    // Both types are needed because the range differs: 4.9e-324 is too small for a float but reads
    // as the smallest double.
    for (const char* text : texts) {
        expectReadsAsLibrary<float>(text);
        expectReadsAsLibrary<double>(text);
    }
}

TEST(Decimal, BuildReadsAndWritesWhatTheFallbackDoes) {
    float f = 0;
    const std::string text = "52.3125xyz";
    const auto read = readDecimal(text.data(), text.data() + text.size(), f);
    // The reader stops at the x, after the seven characters of the number. 52.3125 is exact in
    // binary, so plain equality is enough.
    EXPECT_EQ(read.ptr, text.data() + 7);
    EXPECT_EQ(f, 52.3125f);
    EXPECT_EQ(shortestDecimal(0.1f), "0.1");
    EXPECT_EQ(shortestDecimal(1e10), "1e+10");
    EXPECT_EQ(decimalDigits(0.1f, 9), "0.100000001");
}

}  // namespace
}  // namespace trijet
