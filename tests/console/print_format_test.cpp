#include "console/print_format.h"

#include <gtest/gtest.h>

#include <string>

#include "console/formats.h"

namespace trijet {
namespace {

std::string formatted(std::string_view format, std::initializer_list<FormatArg> args) {
    TextBuffer b;
    formatFields(b, format, args);
    return std::string(b.view());
}

TEST(PrintFormatted, FieldsRoundPadAndOverflow) {
    struct Case {
        std::string_view format;
        double value;
        std::string expected;
    };
    const Case cases[] = {
        {"###.#", 210, "210.0"},
        {"###.#", 8.46, "  8.5"},
        {"###.#", 0, "  0.0"},
        {"####.#", 1.25, "   1.3"},
        {".##", 0.86, ".86"},
        {".##", 1.5, "%1.50"},
        {"##.#", 0.25, " 0.3"},
        {"###", 25, " 25"},
        {"#####", -1500, "-1500"},
        {"#####", 99.5, "  100"},
        {"#.#", 0, "0.0"},
        {"##", 45, "45"},
        {"##", 117, "%117"},
        {"###", -100, "%-100"},
        {"##.#", -2.25, "-2.3"},    // halves away from zero on both sides
        {"##.#", -0.04, " 0.0"},    // a negative value that rounds to 0 loses its sign
        {"###.#", 1.15f, "  1.2"},  // single precision read as its 7 significant digits
        {"###", 999.5, "%1000"},    // rounding carries into a new digit
        {"#.#########", 3e30, "%9999999999.999999999"},  // beyond any readout: saturates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatted(c.format, {c.value}), c.expected) << c.format << " " << c.value;
    }
}

TEST(PrintFormatted, StringFieldTakesTextThenNumber) {
    EXPECT_EQ(formatted(fmtC, {"270", 29.1}), "270/29");
    EXPECT_EQ(formatted(fmtC, {"270", 117}), "270/%117");
    EXPECT_EQ(formatted(fmtC, {"5", 3}), "5  / 3");       // padded on the right
    EXPECT_EQ(formatted(fmtC, {"12345", 3}), "123/ 3");   // cut to the field
    EXPECT_EQ(formatted("Alt: #####ft", {3500}), "Alt:  3500ft");
}

TEST(PrintInteger, SignOrSpaceDigitsSpace) {
    const std::pair<int16_t, std::string> cases[] = {
        {400, " 400 "}, {-7, "-7 "}, {0, " 0 "}, {-32768, "-32768 "}, {32767, " 32767 "}};
    for (const auto& [n, expected] : cases) {
        TextBuffer b;
        formatInteger(b, n);
        EXPECT_EQ(b.view(), expected) << n;
    }
}

TEST(PrintReal, SevenSignificantDigitsWithoutPadding) {
    const std::pair<float, std::string> cases[] = {
        {250.0f, " 250 "},       {50.5f, " 50.5 "},       {0.8f, " .8 "},
        {12.3f, " 12.3 "},       {-0.25f, "-.25 "},       {0.0f, " 0 "},
        {15.5f, " 15.5 "},       {1234567.0f, " 1234567 "}, {0.015f, " .015 "},
        {1.0f / 3.0f, " .3333333 "}, {12345678.0f, " 1.234568E+07 "}, {0.005f, " 5E-03 "},
        // The ends of the float range: past 10^-16 and 10^22 the powers of ten come from products.
        {1e-17f, " 1E-17 "},     {-1e-30f, "-1E-30 "},    {1.5e-38f, " 1.5E-38 "},
        {1.401298e-45f, " 1.401298E-45 "}, {1e30f, " 1E+30 "}, {3.402823e38f, " 3.402823E+38 "},
    };
    for (const auto& [x, expected] : cases) {
        TextBuffer b;
        formatReal(b, x);
        EXPECT_EQ(b.view(), expected) << x;
    }
}

}  // namespace
}  // namespace trijet
