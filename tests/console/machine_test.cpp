#include "console/machine.h"

#include <gtest/gtest.h>

namespace trijet {
namespace {

// The page's chain: its timer wakes late by a few milliseconds, which is carried (the next waits
// end sooner) up to the amount given; a longer moment starts afresh from now. Milliseconds.
TEST(DeadlineChain, CarriesLatenessUpToTheAmountGiven) {
    struct Case {
        double previous, now, length, carried, expected;
    };
    const Case cases[] = {
        {100, 104, 1.05, 100, 101.05},  // a poll after a late wake: its deadline has passed, kept
        {100, 199, 1.05, 100, 101.05},  // late by just under what is carried
        {100, 202, 1.05, 100, 203.05},  // later than that: afresh
        {100, 104, 1.05, 0, 105.05},    // nothing carried: the terminal's chain
        {100, 50, 1000, 100, 1100},     // on time: the chain as ever
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(nextDeadline(c.previous, c.now, c.length, c.carried), c.expected)
            << "previous " << c.previous << " now " << c.now << " carried " << c.carried;
    }
}

}  // namespace
}  // namespace trijet
