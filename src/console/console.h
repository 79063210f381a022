#pragma once
// The program's side of the platform: screen, keyboard buffer, random generator and the
// services shared by every part of the simulator, over a Machine that does the waiting (the
// idle machine until a real one is installed).
#include <cstdint>
#include <string>

#include "console/keyboard_buffer.h"
#include "console/machine.h"
#include "console/random.h"
#include "console/text_screen.h"

namespace trijet {

struct Console {
    TextScreen screen;
    KeyboardBuffer keyboard;
    RandomGenerator random;
    Machine* machine = &idleMachine();
};

// Lets n counted passes go by (1900 pace a normal frame).
void countedPause(Console& con, long n);
// countedPause(13000), about 6.8 s.
void longPause(Console& con);
void beep(Console& con);
// count rounded to the nearest whole number, halves away from zero; no beep below 1.
void beepTimes(Console& con, float count);
int timeOfDaySeconds(Console& con);

// Returns at once: "" with nothing pending, else the oldest key's character, or for a key
// without one the two characters 0 and its scan code.
std::string readKey(Console& con);

// Returns once a key is pending, letting the machine block until then.
void waitForKey(Console& con);

// waitForKey, then the oldest key as readKey gives it (without another look at the keyboard).
std::string nextKey(Console& con);

// Row 25 becomes a Reverse band in columns 1-79; cursor left at row 25, column 2, in Normal.
void clearStatusLine(Console& con);

enum class NumberKind { Integer, Real };
struct NumberEntry {
    double value;
    int width;  // cells the prompt and the accepted entry took, from where the prompt began
};
// "? " at the cursor, the entry echoed until Enter, then the line ends. An entry that is not a
// number (or, for an integer, not within -32768..32767) is refused, erased and asked for again.
// The terminal's cursor shows while the entry is typed.
NumberEntry inputNumber(Console& con, NumberKind kind);

// The parse behind inputNumber, exposed for tests: false when the entry is refused.
bool parseNumberEntry(const std::string& entry, NumberKind kind, double& value);

}  // namespace trijet
