#include "platform/terminal/tone_samples.h"

namespace trijet {
namespace {

constexpr int16_t kAmplitude = 8192;  // loud enough to hear, short of the speaker's harshness

}  // namespace

std::vector<int16_t> squareWaveTone(unsigned rate) {
    const auto count = static_cast<std::size_t>((static_cast<uint64_t>(rate) * kToneMilliseconds + 500) / 1000);
    std::vector<int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The half period that sample i falls in, counted in whole numbers: no drift over the beep.
        const uint64_t halfPeriod = static_cast<uint64_t>(i) * 2 * kToneHertz / rate;
        samples[i] = halfPeriod % 2 == 0 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    }
    return samples;
}

}  // namespace trijet
