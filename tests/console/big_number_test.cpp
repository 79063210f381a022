#include "console/big_number.h"

#include <gtest/gtest.h>

#include <string>

namespace trijet {
namespace {

std::string decimalText(BigNumber n) {
    std::string reversed;
    while (!n.isZero()) reversed.push_back(static_cast<char>('0' + n.divideBy(10)));
    return reversed.empty() ? "0" : std::string(reversed.rbegin(), reversed.rend());
}

// Carries and borrows across the 32-bit limbs, shifts that cross them, and the largest numbers
// the decimal text needs (a double's smallest denormal brought to a whole number by 10^324).
TEST(BigNumber, CarriesBorrowsAndShiftsAcrossLimbs) {
    BigNumber allOnes(0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(decimalText(BigNumber(allOnes).add(BigNumber(1))), "18446744073709551616");
    EXPECT_EQ(compare(BigNumber(allOnes).add(BigNumber(1)), BigNumber(1).shiftLeft(64)), 0);
    EXPECT_EQ(BigNumber(1).shiftLeft(64).subtract(BigNumber(1)).low64(), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(BigNumber(3).shiftLeft(31).low64(), 3ull << 31);
    EXPECT_EQ(BigNumber(1).shiftLeft(100).bitLength(), 101);

    BigNumber power = BigNumber(1).multiplyByPowerOfTen(30);
    EXPECT_EQ(decimalText(power), "1" + std::string(30, '0'));
    BigNumber byTens(1);
    for (int i = 0; i < 30; ++i) byTens.multiplyBy(10);
    EXPECT_EQ(compare(power, byTens), 0);
    EXPECT_EQ(compare(power, BigNumber(power).add(BigNumber(1))), -1);
    EXPECT_EQ(compare(BigNumber(power).add(BigNumber(1)), power), 1);

    BigNumber largest(1);
    largest.shiftLeft(53).multiplyByPowerOfTen(342);
    EXPECT_EQ(decimalText(largest).substr(0, 6), "900719");  // 2^53 = 9007199254740992
    EXPECT_EQ(decimalText(largest).size(), 358u);
    EXPECT_GT(largest.bitLength(), 1180);
}

}  // namespace
}  // namespace trijet
