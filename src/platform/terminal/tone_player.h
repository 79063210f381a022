#pragma once
// The beep through the sound system (ALSA), for machines that have a sound device: the tone is
// handed over whole and plays while the program goes on.
#include <cstdint>
#include <vector>

namespace trijet {

class TonePlayer {
public:
    TonePlayer() = default;
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Opens the sound system's `device` for the tone; false when it cannot be had (no sound
    // device, or a build without ALSA). Says nothing on the terminal either way.
    bool open(const char* device = "default");
    void close();
    bool isOpen() const { return pcm_ != nullptr; }

    // Starts one beep and returns at once.
    void play();

private:
    void* pcm_ = nullptr;
    std::vector<int16_t> samples_;
};

}  // namespace trijet
