#include "platform/terminal/tone_samples.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace trijet {
namespace {

// 0.22 s of 800 Hz is 176 periods: 352 half periods, so the wave changes sign 351 times within
// the beep, whatever the rate, and it is a square wave: every sample at one of two levels.
TEST(ToneSamples, ASquareWaveOf800HzFor022Seconds) {
    struct Case {
        unsigned rate;
        std::size_t samples;
    };
    for (const Case& c : {Case{48000, 10560}, Case{44100, 9702}, Case{8000, 1760}}) {
        const std::vector<int16_t> tone = squareWaveTone(c.rate);
        ASSERT_EQ(tone.size(), c.samples) << c.rate;
        int crossings = 0;
        for (std::size_t i = 1; i < tone.size(); ++i) {
            if ((tone[i - 1] < 0) != (tone[i] < 0)) ++crossings;
            ASSERT_EQ(std::abs(tone[i]), std::abs(tone[0])) << c.rate << " sample " << i;
        }
        EXPECT_EQ(crossings, 351) << c.rate;
        EXPECT_GT(tone[0], 0);
        EXPECT_LT(std::abs(tone[0]), 32767) << "short of full scale";
    }
    // At 48 kHz a half period is exactly 30 samples.
    const std::vector<int16_t> tone = squareWaveTone(48000);
    EXPECT_GT(tone[29], 0);
    EXPECT_LT(tone[30], 0);
    EXPECT_LT(tone[59], 0);
    EXPECT_GT(tone[60], 0);
}

}  // namespace
}  // namespace trijet
