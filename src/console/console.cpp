/*
 * Offers the simulator's shared console services: pauses, beeps, the clock, key reading, the
 * status line and typed numbers. Waiting, sound and time go to the Machine, while keys are taken
 * from the keyboard buffer and output goes to the text screen. readKey polls once and returns,
 * whereas nextKey blocks until something is pending; both hand over the key through takeKey.
 * inputNumber builds on nextKey, edits and echoes the entry itself, and leaves the verdict on it
 * to parseNumberEntry.
 */
#include "console/console.h"

#include <cmath>

#include "console/decimal.h"
#include "console/numeric.h"

namespace trijet {
namespace {

constexpr int kLongPausePasses = 13000;
constexpr std::size_t kMaxEntryLength = 15;  // what a number entry echoes; longer is refused
constexpr uint8_t kEnter = 13;
constexpr uint8_t kBackspace = 8;

}  // namespace

void countedPause(Console& con, long n) {
    // A count of zero or less returns without touching the machine.
    if (n > 0) con.machine->wait(n);
}

void longPause(Console& con) { countedPause(con, kLongPausePasses); }

void beep(Console& con) { con.machine->tone(); }

void beepTimes(Console& con, float count) {
    int times = roundToInt16(count);
    for (int i = 0; i < times; ++i) beep(con);
}

int timeOfDaySeconds(Console& con) { return con.machine->secondsOfDay(); }

namespace {

// Takes from the buffer without polling or waiting; the callers do that first.
std::string takeKey(Console& con) {
    uint8_t character = 0;
    uint8_t scanCode = 0;
    if (!con.keyboard.takeKey(character, scanCode)) return {};
    // The zero counts towards the length, so such a key has size 2 and is told from a plain
    // character by its first byte.
    if (character == 0) return std::string{'\0', static_cast<char>(scanCode)};
    return std::string(1, static_cast<char>(character));
}

}  // namespace

std::string readKey(Console& con) {
    // Polled before the take, so a key this brings in is returned by the same call.
    con.machine->poll();
    return takeKey(con);
}

void waitForKey(Console& con) {
    while (!con.keyboard.keyboardPending()) con.machine->waitForKey();
}

std::string nextKey(Console& con) {
    waitForKey(con);
    return takeKey(con);
}

void clearStatusLine(Console& con) {
    TextScreen& s = con.screen;
    s.setCursor(25, 1);
    // Set before the spaces, because the blanks themselves form the band.
    s.setColour(Reverse);
    s.printSpaces(79);
    s.setColour(Normal);
    s.setCursor(25, 2);
}

// Accepts an optional sign and digits with at most one point, so "1e5", "inf" and blanks are
// refused. value is written only on success.
bool parseNumberEntry(const std::string& entry, NumberKind kind, double& value) {
    std::size_t i = 0;
    if (i < entry.size() && (entry[i] == '-' || entry[i] == '+')) ++i;
    std::size_t digits = 0;
    int points = 0;
    for (std::size_t j = i; j < entry.size(); ++j) {
        if (entry[j] >= '0' && entry[j] <= '9') {
            ++digits;
        } else if (entry[j] == '.') {
            ++points;
        } else {
            return false;
        }
    }
    // "5." and ".5" pass; an empty entry, "-" and "." have no digit and fail.
    if (digits == 0 || points > 1) return false;

    // readDecimal takes a leading minus but no plus, so the plus is stepped over. The digit check
    // above guarantees that entry[0] exists.
    std::size_t start = entry[0] == '+' ? 1 : 0;
    double parsed = 0;
    auto [end, error] = readDecimal(entry.data() + start, entry.data() + entry.size(), parsed);
    if (error != std::errc{} || end != entry.data() + entry.size() || !std::isfinite(parsed)) return false;

    if (kind == NumberKind::Integer) {
        // Rounded before the range check, halves away from zero: "2.5" gives 3, "32767.4" passes
        // as 32767 and "32767.5" is refused.
        double whole = std::round(parsed);
        if (whole < kInt16Min || whole > kInt16Max) return false;
        value = whole;
    } else {
        // The result keeps float precision although it travels as a double.
        float single = static_cast<float>(parsed);
        if (!std::isfinite(single)) return false;
        value = single;
    }
    return true;
}

NumberEntry inputNumber(Console& con, NumberKind kind) {
    TextScreen& s = con.screen;
    s.printText("? ");
    // Taken after the prompt, so place(0) is the first cell of the entry.
    const int row = s.cursorRow();
    const int column = s.cursorColumn();
    std::string entry;
    std::size_t ignored = 0;  // keys typed beyond what the entry shows

    auto place = [&](std::size_t index) { s.setCursor(row, column + static_cast<int>(index)); };
    auto erase = [&]() {
        place(0);
        s.printSpaces(static_cast<int>(entry.size()));  // the echo never passes column 80
        entry.clear();
        ignored = 0;
        place(0);
    };
    con.machine->showCursor(true);
    for (;;) {
        std::string key = nextKey(con);
        if (key.empty()) continue;
        auto c = static_cast<uint8_t>(key[0]);
        if (c == kEnter) {
            double value = 0;
            // Keys that were not shown also refuse the entry, even if the visible part is a valid
            // number.
            if (ignored == 0 && parseNumberEntry(entry, kind, value)) {
                con.machine->showCursor(false);
                s.endLine();
                // "250" gives a width of 5: two cells of prompt and three digits.
                return {value, 2 + static_cast<int>(entry.size())};
            }
            erase();
            beep(con);
        } else if (c == kBackspace) {
            // Unshown keys are taken back first: after 17 keys with 15 shown, the third Backspace
            // is the first to remove a visible character.
            if (ignored > 0) {
                --ignored;
            } else if (!entry.empty()) {
                entry.pop_back();
                place(entry.size());
                s.printText(" ");
                place(entry.size());
            }
        } else if (c >= 32 && c < 127) {
            // Any printable character is echoed, letters too; parseNumberEntry judges them at
            // Enter. Keys without a character start with 0 and match no branch.
            if (entry.size() < kMaxEntryLength && column + static_cast<int>(entry.size()) <= kColumns) {
                s.printText(key);
                entry.push_back(static_cast<char>(c));
                place(entry.size());
            } else {
                ++ignored;
            }
        }
    }
}

}  // namespace trijet
