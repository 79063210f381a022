#include "platform/terminal/terminal_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/terminal/terminal_machine.h"
#include "platform/terminal/tone_samples.h"
#include "support/pty_child.h"

namespace trijet {
namespace {

using namespace std::chrono_literals;
using test_support::PtyChild;

// The terminal machine on a pseudo-terminal of type `term`: one beep, then waits until Ctrl-C.
int beepOnce(const char* term, SoundMode sound) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    Console con;
    con.screen.printText("ready");  // drawn at the first wait, after the beep
    TerminalMachine machine(con.screen, con.keyboard, sound);
    if (!machine.open().empty()) return 3;
    try {
        machine.tone();
        for (;;) machine.wait(190);
    } catch (const QuitProgram& quit) {
        machine.close();
        return quit.status;
    }
}

TEST(TerminalSound, TheBellRingsAndIsTunedToTheBeepOnTheLinuxConsoleUntilTheEnd) {
    struct Case {
        const char* term;
        SoundMode sound;
        bool rings;
        bool tuned;
    };
    const Case cases[] = {
        {"linux", SoundMode::Bell, true, true},
        {"linux", SoundMode::Off, false, false},
        {"xterm-256color", SoundMode::Bell, true, false},
        {"xterm-256color", SoundMode::Off, false, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.term) + (c.sound == SoundMode::Bell ? " bell" : " off");
        PtyChild child([&] { return beepOnce(c.term, c.sound); });
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.readUntil("ready")) << name;
        const std::string before = child.readFor(100ms);
        ASSERT_TRUE(child.type("\x03"));
        EXPECT_EQ(child.exitStatus(), 0) << name;
        const std::string after = child.readFor(0ms).substr(before.size());
        EXPECT_EQ(before.find('\a') != std::string::npos, c.rings) << name;
        EXPECT_EQ(before.find(kConsoleBellTuned) != std::string::npos, c.tuned) << name;
        EXPECT_EQ(after.find(kConsoleBellDefaults) != std::string::npos, c.tuned) << name << ": given back at the end";
        EXPECT_EQ(before.find(kConsoleBellDefaults), std::string::npos) << name;
    }
}

TEST(TerminalSound, OnlyThreeModesAreNamed) {
    EXPECT_EQ(soundModeNamed("bell"), SoundMode::Bell);
    EXPECT_EQ(soundModeNamed("tone"), SoundMode::Tone);
    EXPECT_EQ(soundModeNamed("off"), SoundMode::Off);
    for (const char* other : {"", "Bell", "on", "tone "}) EXPECT_EQ(soundModeNamed(other), std::nullopt) << other;
}

#if defined(TRIJET_HAVE_ALSA)
// ALSA's null device takes the tone as a sound card would, without a card.
TEST(TonePlayer, PlaysTheToneOnASoundDevice) {
    TonePlayer player;
    ASSERT_TRUE(player.open("null"));
    for (int i = 0; i < 3; ++i) player.play();
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_FALSE(player.open("no such device"));
}
#endif

}  // namespace
}  // namespace trijet
