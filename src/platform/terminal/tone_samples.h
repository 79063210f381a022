#pragma once
// The beep as a sound card plays it: the PC speaker's square wave, 800 Hz for 0.22 s.
#include <cstdint>
#include <vector>

namespace trijet {

inline constexpr int kToneHertz = 800;
inline constexpr int kToneMilliseconds = 220;
// The rate the tone is made for; the sound system converts it where the card wants another.
inline constexpr unsigned kToneSampleRate = 48000;

// One beep, 16-bit mono at `rate` samples a second: a square wave at a quarter of full scale,
// high for the first half of each period.
std::vector<int16_t> squareWaveTone(unsigned rate);

}  // namespace trijet
