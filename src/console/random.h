#pragma once
// The uniform generator behind every random draw: a 24-bit multiply-and-add generator of full
// period (the increment is odd and the multiplier is 1 modulo 4).
#include <cmath>
#include <cstdint>

#include "console/numeric.h"

namespace trijet {

class RandomGenerator {
public:
    static constexpr uint32_t kMultiplier = 0x5DEECD;
    static constexpr uint32_t kIncrement = 0x00000B;
    static constexpr uint32_t kMask = 0xFFFFFF;
    static constexpr uint32_t kStartState = 0x3A7C15;

    // The clock seconds replace the upper 16 bits; the lower 8 bits of the last draw stay, so
    // seeding twice with the same value does not repeat the sequence.
    void seedRandom(int seed) { state_ = ((static_cast<uint32_t>(seed) << 8) | (state_ & 0xFF)) & kMask; }

    // A real r with 0 <= r < 1.
    float randomUniform() {
        state_ = (state_ * kMultiplier + kIncrement) & kMask;
        return static_cast<float>(state_) / 16777216.0f;
    }

    uint32_t state() const { return state_; }
    void setState(uint32_t s) { state_ = s & kMask; }

private:
    uint32_t state_ = kStartState;
};

// A whole number from 1 to n + 1, each equally likely.
inline int16_t randomInt(RandomGenerator& random, int n) {
    double r = random.randomUniform();
    return saturate16(std::floor(r * (n + 1.0)) + 1);
}

}  // namespace trijet
