#pragma once
// How the terminal machine sounds the beep: the 800 Hz tone through the sound system, the
// terminal's bell, or nothing. The program is held for the beep's 0.22 s in every case.
#include <optional>
#include <string_view>

#include "platform/terminal/tone_player.h"

namespace trijet {

enum class SoundMode { Bell, Tone, Off };

// "bell", "tone" or "off"; nullopt for anything else.
std::optional<SoundMode> soundModeNamed(std::string_view name);

// The Linux console's escape codes that tune its bell to the beep (800 Hz, 220 ms), and the ones
// that give it back its defaults.
inline constexpr std::string_view kConsoleBellTuned = "\033[10;800]\033[11;220]";
inline constexpr std::string_view kConsoleBellDefaults = "\033[10]\033[11]";

class TerminalSound {
public:
    // Chooses the beep for `mode` once the terminal is open: the tone when asked for and a sound
    // device opens, else the bell; a bell on the Linux text console (`terminalType` "linux")
    // is tuned to the beep until stop().
    void start(SoundMode mode, std::string_view terminalType);
    void stop();

    // Starts the beep and returns at once.
    void ring();

    // What start() chose: Tone only when a device opened.
    SoundMode chosen() const { return chosen_; }

private:
    SoundMode chosen_ = SoundMode::Off;
    bool consoleTuned_ = false;
    TonePlayer player_;
};

}  // namespace trijet
