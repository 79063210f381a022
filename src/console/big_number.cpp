/*
 * Does exact whole-number arithmetic on 32-bit limbs, working in 64 bits so that a carry, borrow
 * or remainder can pass on to the next limb. size_ counts the limbs in use, and zero is the number
 * with none. Operations that can leave a zero limb on top end in trim(), because compare() and
 * bitLength() rely on the top limb being nonzero.
 */
#include "console/big_number.h"

#include <algorithm>
#include <bit>

namespace trijet {

BigNumber::BigNumber(uint64_t value) noexcept {
    limbs_[0] = static_cast<uint32_t>(value);
    limbs_[1] = static_cast<uint32_t>(value >> 32);
    // Both limbs count at first and trim() drops the empty ones: 5 keeps one limb, 0 keeps none.
    size_ = 2;
    trim();
}

BigNumber::BigNumber(const BigNumber& other) noexcept : size_(other.size_) {
    std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
}

BigNumber& BigNumber::operator=(const BigNumber& other) noexcept {
    size_ = other.size_;
    std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
    return *this;
}

void BigNumber::trim() noexcept {
    while (size_ > 0 && limbs_[static_cast<std::size_t>(size_ - 1)] == 0) --size_;
}

BigNumber& BigNumber::multiplyBy(uint32_t factor) noexcept {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
        // The largest case, (2^32 - 1)^2 plus a carry of 2^32 - 1, is still below 2^64, so the
        // product cannot overflow.
        const uint64_t product = uint64_t{limbs_[static_cast<std::size_t>(i)]} * factor + carry;
        limbs_[static_cast<std::size_t>(i)] = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0 && size_ < kLimbs) limbs_[static_cast<std::size_t>(size_++)] = static_cast<uint32_t>(carry);
    trim();
    return *this;
}

BigNumber& BigNumber::multiplyByPowerOfTen(int exponent) noexcept {
    // 10^9 is the largest power of ten a 32-bit factor holds; 10^20 goes as 10^9 twice, then 100.
    for (; exponent >= 9; exponent -= 9) multiplyBy(1000000000);
    uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 10;
    return multiplyBy(rest);
}

BigNumber& BigNumber::shiftLeft(int bits) noexcept {
    if (size_ == 0 || bits <= 0) return *this;
    const int limbs = bits / 32;
    const int within = bits % 32;
    const int from = size_;
    size_ = from + limbs + 1 > kLimbs ? kLimbs : from + limbs + 1;
    // From the top down, since each limb is built from the old ones at its own place or below,
    // which must not be overwritten yet. Shifting 1 by 40 bits puts 1 << 8 = 256 in limb 1 and 0
    // in limb 0.
    for (int i = size_ - 1; i >= 0; --i) {
        const int source = i - limbs;
        const uint64_t high = source >= 0 && source < from ? limbs_[static_cast<std::size_t>(source)] : 0;
        const uint64_t low = source >= 1 && source - 1 < from ? limbs_[static_cast<std::size_t>(source - 1)] : 0;
        limbs_[static_cast<std::size_t>(i)] =
            static_cast<uint32_t>(within == 0 ? high : (high << within) | (low >> (32 - within)));
    }
    trim();
    return *this;
}

BigNumber& BigNumber::add(const BigNumber& other) noexcept {
    uint64_t carry = 0;
    const int longer = size_ > other.size_ ? size_ : other.size_;
    for (int i = 0; i < longer; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const uint64_t sum =
            (i < size_ ? uint64_t{limbs_[at]} : 0) + (i < other.size_ ? other.limbs_[at] : 0) + carry;
        limbs_[at] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
    }
    size_ = longer;
    if (carry != 0 && size_ < kLimbs) limbs_[static_cast<std::size_t>(size_++)] = static_cast<uint32_t>(carry);
    return *this;
}

BigNumber& BigNumber::subtract(const BigNumber& smaller) noexcept {
    int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        int64_t difference = int64_t{limbs_[at]} - (i < smaller.size_ ? int64_t{smaller.limbs_[at]} : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        // Borrows 2^32 from the next limb: 0 - 1 leaves 4294967295 here and takes 1 there. Were
        // smaller the larger number, the last borrow would be lost.
        if (difference < 0) difference += int64_t{1} << 32;
        limbs_[at] = static_cast<uint32_t>(difference);
    }
    trim();
    return *this;
}

uint32_t BigNumber::divideBy(uint32_t divisor) noexcept {
    uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        // The remainder is below the divisor, so the quotient of this part fits one limb. The
        // divisor must not be zero.
        const uint64_t part = (remainder << 32) | limbs_[at];
        limbs_[at] = static_cast<uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    trim();
    return static_cast<uint32_t>(remainder);
}

int BigNumber::bitLength() const noexcept {
    if (size_ == 0) return 0;
    return (size_ - 1) * 32 + std::bit_width(limbs_[static_cast<std::size_t>(size_ - 1)]);
}

uint64_t BigNumber::low64() const noexcept {
    const uint64_t low = size_ > 0 ? limbs_[0] : 0;
    const uint64_t high = size_ > 1 ? limbs_[1] : 0;
    return low | (high << 32);
}

int compare(const BigNumber& a, const BigNumber& b) noexcept {
    // With no zero limbs on top, more limbs means the larger number.
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (a.limbs_[at] != b.limbs_[at]) return a.limbs_[at] < b.limbs_[at] ? -1 : 1;
    }
    return 0;
}

}  // namespace trijet
