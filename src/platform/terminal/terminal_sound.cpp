/*
 * Settles in start() how the beep is to sound, which ring() then follows, and in stop() closes the
 * player and undoes any tuning of the console's bell.
 */
#include "platform/terminal/terminal_sound.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>

#include "console/write_all.h"

namespace trijet {
namespace {

// Straight to the terminal: these codes have no terminfo name.
void sendToTerminal(std::string_view text) {
    writeAll(STDOUT_FILENO, text);
}

bool isLinuxConsole(std::string_view terminalType) {
    return terminalType == "linux" || terminalType.starts_with("linux-");
}

}  // namespace

std::optional<SoundMode> soundModeNamed(std::string_view name) {
    if (name == "bell") return SoundMode::Bell;
    if (name == "tone") return SoundMode::Tone;
    if (name == "off") return SoundMode::Off;
    return std::nullopt;
}

void TerminalSound::start(SoundMode mode, std::string_view terminalType) {
    chosen_ = mode;
    // Falls back before the console test below, so that a bell standing in for a missing tone is
    // tuned too.
    if (mode == SoundMode::Tone && !player_.open()) chosen_ = SoundMode::Bell;
    if (chosen_ == SoundMode::Bell && isLinuxConsole(terminalType)) {
        sendToTerminal(kConsoleBellTuned);
        consoleTuned_ = true;
    }
}

void TerminalSound::stop() {
    player_.close();
    // Only a console that start() tuned is reset; with the flag cleared, a second stop() sends
    // nothing.
    if (consoleTuned_) sendToTerminal(kConsoleBellDefaults);
    consoleTuned_ = false;
}

void TerminalSound::ring() {
    switch (chosen_) {
        case SoundMode::Tone: player_.play(); break;
        case SoundMode::Bell: ::beep(); break;
        case SoundMode::Off: break;
    }
}

}  // namespace trijet
