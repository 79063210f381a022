/*
 * Checks the lines sizeNotice gives for a terminal that is too small. The tests cover the fit in
 * columns and rows, the exact wrapping at three sizes, and sizes too small for the whole message.
 */
#include "platform/terminal/size_notice.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

// Ends each line with a bar, so one string comparison also checks where the lines break.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "|";
    return text;
}

TEST(SizeNotice, FitsTheTerminalAndKeepsBothSizesWhole) {
    struct Case {
        int columns, rows;
        std::string current;
    };
    const Case cases[] = {
        {80, 24, "80 x 24"}, {40, 12, "40 x 12"}, {79, 25, "79 x 25"}, {200, 3, "200 x 3"},
        {30, 6, "30 x 6"},   {20, 5, "20 x 5"},
    };
    for (const Case& c : cases) {
        const auto lines = sizeNotice(c.columns, c.rows);
        const std::string text = joined(lines);
        EXPECT_LE(static_cast<int>(lines.size()), c.rows) << text;
        for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), c.columns) << text;
        // A size broken over two lines would have a bar inside it and not be found.
        EXPECT_NE(text.find("80 x 25"), std::string::npos) << text;
        EXPECT_NE(text.find(c.current), std::string::npos) << text;
    }
}

TEST(SizeNotice, WordsWrapAtTheWidthThereIs) {
    EXPECT_EQ(joined(sizeNotice(80, 24)),
              "trijet needs a terminal of at least 80 x 25 characters.|This one is 80 x 24.|"
              "Make it larger, or press Ctrl-C to quit.|");
    // At 40 columns "80" would still fit on the first line, but the size moves down whole. The
    // last line is exactly 40 characters long.
    EXPECT_EQ(joined(sizeNotice(40, 12)),
              "trijet needs a terminal of at least|80 x 25 characters.|This one is 40 x 12.|"
              "Make it larger, or press Ctrl-C to quit.|");
    EXPECT_EQ(joined(sizeNotice(20, 5)), "trijet needs|80 x 25; this one is|20 x 5.|Ctrl-C quits.|");
}

TEST(SizeNotice, SmallerStillItFitsWhatItCan) {
    // With 0 rows the notice must have no lines at all.
    for (auto [columns, rows] : {std::pair{6, 2}, std::pair{1, 1}, std::pair{12, 0}}) {
        const auto lines = sizeNotice(columns, rows);
        EXPECT_LE(static_cast<int>(lines.size()), rows);
        for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), columns);
    }
}

}  // namespace
}  // namespace trijet
