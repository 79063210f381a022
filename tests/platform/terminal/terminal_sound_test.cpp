#include "platform/terminal/terminal_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/terminal/terminal_machine.h"
#include "platform/terminal/tone_samples.h"
#include "support/pty_child.h"
#include "support/temp_folder.h"

namespace trijet {
namespace {

using namespace std::chrono_literals;
using test_support::PtyChild;
using test_support::TempFolder;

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

#if defined(TRIJET_HAVE_ALSA) && defined(TRIJET_ALSA_MASK_PROBE)
// Sound servers start threads as their device opens, and a thread keeps the signal mask it
// started with: the quit signals and the resize must be blocked by then, or one may land in such
// a thread and never wake the machine's wait. A device whose plugin starts a thread and writes
// down its mask stands in for the sound server.
TEST(TerminalSound, TheSoundsThreadsStartWithTheQuitSignalsBlocked) {
    TempFolder folder;
    const std::string config = folder.path + "/asound.conf";
    const std::string mask = folder.path + "/mask";
    std::ofstream(config) << "pcm.!default { type hooks; slave.pcm { type null }; hooks.0 { type \"mask_probe\" } }\n"
                          << "pcm_hook_type.mask_probe { install \"trijet_mask_probe\"; lib \"" TRIJET_ALSA_MASK_PROBE
                             "\" }\n";
    PtyChild child([&] {
        setenv("TERM", "xterm-256color", 1);
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
        setenv("TRIJET_ALSA_PROBE_OUT", mask.c_str(), 1);
        Console con;
        TerminalMachine machine(con.screen, con.keyboard, SoundMode::Tone);
        if (!machine.open().empty()) return 3;
        machine.close();
        return 0;
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.exitStatus(), 0);
    EXPECT_EQ(folder.text(mask), "11111") << "INT TERM HUP QUIT WINCH, 1 where blocked";
}
#endif

}  // namespace
}  // namespace trijet
