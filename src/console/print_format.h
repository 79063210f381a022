#pragma once
// The texts of the print operations, built by hand into a small fixed buffer: the readouts
// format some forty numbers a frame, and the C library's float formatting would dominate a
// headless frame.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace trijet {

class TextBuffer {
public:
    static constexpr std::size_t kCapacity = 96;
    void append(char c) {
        if (length_ < kCapacity) data_[length_++] = c;
    }
    void append(std::string_view s) {
        for (char c : s) append(c);
    }
    void appendSpaces(int n) {
        for (int i = 0; i < n; ++i) append(' ');
    }
    std::string_view view() const { return {data_, length_}; }

private:
    char data_[kCapacity];
    std::size_t length_ = 0;
};

// One value for a field of a format: a text for a string field, a number for a numeric one.
struct FormatArg {
    FormatArg(double number) : number(number) {}
    FormatArg(float number) : number(number) {}
    FormatArg(int number) : number(number) {}
    FormatArg(int16_t number) : number(number) {}
    FormatArg(std::string_view text) : isText(true), text(text) {}
    FormatArg(const char* text) : isText(true), text(text) {}

    bool isText = false;
    std::string_view text;
    double number = 0;
};

// "-" or a space, the digits, a space: 400 -> " 400 ".
void formatInteger(TextBuffer& out, int16_t n);

// "-" or a space, at most 7 significant digits without trailing zeros or a leading 0, a space:
// 0.8 -> " .8 ". Magnitudes below 0.01 or of ten million and more take an exponent: " 1.5E-03 ".
void formatReal(TextBuffer& out, float x);

// Exactly `width` digits (1 to 5): the last `width` characters of v + 10^width, so 5 with width
// 3 is "005" (the clock and the three-digit directions).
void formatFixedDigits(TextBuffer& out, int v, int width);

// A format of "#" fields (with at most one "." each), "\  \" string fields and literal
// characters; a number too wide for its field is printed whole after a "%".
void formatFields(TextBuffer& out, std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace trijet
