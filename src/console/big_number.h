#pragma once
// A whole number of up to 1,280 bits, never negative: enough to hold any float or double, and the
// powers of two and ten that bring one to whole numbers, exactly (the most, a double's smallest
// denormal scaled by 10^324 and 18 digits on, takes about 1,200). What the decimal text of reals
// needs and no more.
#include <array>
#include <cstdint>

namespace trijet {

class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(uint64_t value) noexcept;
    // Only the limbs in use are copied: most numbers here are a limb or two of the 40.
    BigNumber(const BigNumber& other) noexcept;
    BigNumber& operator=(const BigNumber& other) noexcept;

    BigNumber& multiplyBy(uint32_t factor) noexcept;
    BigNumber& multiplyByPowerOfTen(int exponent) noexcept;  // exponent >= 0
    BigNumber& shiftLeft(int bits) noexcept;                 // bits >= 0
    BigNumber& add(const BigNumber& other) noexcept;
    BigNumber& subtract(const BigNumber& smaller) noexcept;  // smaller <= *this
    uint32_t divideBy(uint32_t divisor) noexcept;            // the quotient kept, the remainder returned
    bool isZero() const noexcept { return size_ == 0; }
    int bitLength() const noexcept;
    uint64_t low64() const noexcept;  // all of it when bitLength() <= 64

    friend int compare(const BigNumber& a, const BigNumber& b) noexcept;  // -1, 0 or 1

private:
    static constexpr int kLimbs = 40;
    void trim() noexcept;
    std::array<uint32_t, kLimbs> limbs_;  // least significant first; those from size_ on unset
    int size_ = 0;
};

}  // namespace trijet
