/*
 * Closes a flight on the screen: a verdict, a crash animation, or one after the other, then a
 * pause and an emptied keyboard buffer. The animation works directly on cell memory, 160 bytes a
 * row, with the character at an even offset and its colour at the odd one after it. Ring offsets
 * are computed first and then written, and the number of writes sets the pause that follows.
 */
#include "cycle/endings.h"

#include "console/glyphs.h"

namespace trijet {
namespace {

constexpr int kRings = 12;
constexpr int kCentreGlyph = 2000;  // row 13, column 41
constexpr uint8_t kBlinkingLight = 130;

// Every darkening write takes a pass, as if the display memory were slow: shown after each
// ring, the close-in lasts about a second and a half.
constexpr long kPassesPerWrite = 1;

bool isStall(Outcome o) { return o == Outcome::LowSpeedStall || o == Outcome::HighSpeedStall; }

void darken(TextScreen& screen, int offset) { screen.writeScreenByte(offset, 0); }

// Row 13 is left between the rings; it closes from both ends towards the centre.
int closeCentreRow(TextScreen& screen) {
    int writes = 0;
    // The twelve rings leave columns 13 to 68 of this row. The two ends take 28 turns and meet at
    // 1999 and 2001, which makes 56 writes.
    for (int a = 1945, b = 2055; a <= 1999; a += 2, b -= 2) {
        darken(screen, a);
        darken(screen, b);
        writes += 2;
    }
    return writes;
}

}  // namespace

std::string_view verdictText(Outcome outcome) {
    switch (outcome) {
        case Outcome::LowSpeedStall: return "YOU ARE IN AN IRRECOVERABLE LOW SPEED STALL !";
        case Outcome::HighSpeedStall: return "YOU ARE IN AN IRRECOVERABLE HIGH SPEED STALL !";
        case Outcome::ShortOfRunway: return "YOU LANDED SHORT OF RUNWAY";
        case Outcome::CrashLanding: return "IT WAS A CRASH LANDING !";
        case Outcome::HeavyLanding: return "IT WAS A HEAVY LANDING !";
        case Outcome::SlidOffRunway: return "YOU SLID OFF THE RUNWAY";
        case Outcome::OverranRunway: return "YOU OVER-RAN THE RUNWAY !";
        case Outcome::WheelsUp: return "YOU LANDED WITH YOUR WHEELS UP !";
        case Outcome::GroundImpact: return "";
    }
    return "";
}

// Ring k lies k cells in from the edge. Ring 1 runs from 1 to 159, down from 319 to 3999, back to
// 3841 and up to 1. Corners appear twice, and the repeats count towards the pause.
std::vector<int> crashRingOffsets(int k) {
    std::vector<int> offsets;
    for (int o = 162 * k - 161; o <= 159 * k; o += 2) offsets.push_back(o);           // top
    int last = 0;
    for (int o = 161 + 158 * k; o <= 4159 - 160 * k; o += 160) offsets.push_back(last = o);  // right
    // Steps by one, so characters are zeroed as well as colours, and runs on to the row's first
    // column over cells that earlier rings have darkened.
    for (int o = last; o >= 4001 - 160 * k; --o) offsets.push_back(o);                  // bottom
    for (int o = 3999 - 158 * k; o >= 162 * k - 161; o -= 160) offsets.push_back(o);   // left
    return offsets;
}

void playCrashAnimation(Console& con) {
    TextScreen& screen = con.screen;
    screen.setColour(Reverse);
    screen.clearScreen();
    longPause(con);

    for (int k = 1; k <= kRings; ++k) {
        const std::vector<int> ring = crashRingOffsets(k);
        for (int offset : ring) darken(screen, offset);
        countedPause(con, static_cast<long>(ring.size()) * kPassesPerWrite);
    }
    countedPause(con, closeCentreRow(screen) * kPassesPerWrite);

    screen.setColour(Normal);
    screen.clearScreen();
    screen.writeScreenByte(kCentreGlyph, kInverseBullet);
    countedPause(con, 50);
    screen.writeScreenByte(kCentreGlyph, kBullet);
    countedPause(con, 100);
    // The odd offset after the bullet is its colour byte, so the character stays as it is.
    screen.writeScreenByte(kCentreGlyph + 1, kBlinkingLight);
    countedPause(con, 3500);

    screen.clearScreen();
    screen.setCursor(1, 1);
    screen.printText(kRetryText);
}

void endFlight(Outcome outcome, Console& con) {
    TextScreen& screen = con.screen;
    if (outcome != Outcome::GroundImpact) {
        screen.setColour(Normal);
        screen.clearScreen();
        clearStatusLine(con);
        screen.setColour(Reverse);
        screen.printText(verdictText(outcome));
    }
    // The animation clears the screen and prints the retry text itself, so only the last branch
    // adds that text, right behind the verdict. The long pause leaves a stall's verdict readable
    // before it is wiped.
    if (isStall(outcome)) {
        longPause(con);
        playCrashAnimation(con);
    } else if (outcome == Outcome::GroundImpact) {
        playCrashAnimation(con);
    } else {
        screen.printText(kRetryText);
    }

    screen.setColour(Normal);
    longPause(con);
    // Keys pressed during the ending must not reach the title or the runway menu.
    con.keyboard.flushKeyboard();
}

}  // namespace trijet
