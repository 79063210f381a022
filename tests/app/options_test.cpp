/*
 * Holds the usage text to 80 bytes a line.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace trijet {
namespace {

TEST(Options, UsageFitsEightyColumns) {
    std::ostringstream out;
    printUsage(out);
    std::istringstream lines(out.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    // Without this, an empty usage text would pass, no line being measured.
    EXPECT_GT(count, 40);
}

}  // namespace
}  // namespace trijet
