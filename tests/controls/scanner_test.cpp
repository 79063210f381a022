/*
 * Checks how a pair of keys is found in the keyboard buffer and turned into command masks. The
 * tests write scan codes into chosen entries and run scanKeyboard, which leaves the pair and the
 * space flag in FlightState. decodeCommandKeys then reads them from there and sets the masks, so
 * it has to run second. A last test covers the status line, which is cleared once a flight.
 */
#include "controls/scanner.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/fake_machine.h"

namespace trijet {
namespace {

// Scan codes of set 1.
constexpr uint8_t kR = 19, kT = 20, kN = 49, kH = 35, kV = 47, kD = 32, kO = 24, kQ = 16;
// The codes of digits 1 to 9 are one above the digit, so 9 has code 10; 0 follows with 11.
constexpr uint8_t kOne = 2, kThree = 4, kFive = 6, kNine = 10;
constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kSpace = 57, kEnter = 28;

// The decoded masks as one value, so that a stray bit in any of them fails a case. The tables list
// them in this member order, and empty braces mean that no bit is set.
struct Masks {
    int16_t a, b, c, d, digits, digitsHigh, arrows;
    bool operator==(const Masks&) const = default;
};

// Lets GoogleTest print the masks by name when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Masks& m) {
    return out << "A " << m.a << " B " << m.b << " C " << m.c << " D " << m.d << " digits " << m.digits
               << " high " << m.digitsHigh << " arrows " << m.arrows;
}

Masks masksOf(const FlightState& s) {
    return {s.keyGroupA, s.keyGroupB, s.keyGroupC, s.keyGroupD, s.digitKeys, s.digitKeysHigh, s.arrowKeys};
}

// Scan codes written straight into entries by position, wherever head and tail point.
KeyboardBuffer bufferWith(const std::vector<std::pair<int, uint8_t>>& entries) {
    KeyboardBuffer keys;
    // Each entry is two bytes, the character first and the scan code second. Entry 0 has its scan
    // code at 0x41F and entry 15 at 0x41F + 30 = 0x43D.
    for (auto [entry, scanCode] : entries) keys.writeBufferByte(0x41F + 2 * entry, scanCode);
    return keys;
}

// A pair is two neighbouring entries, in either order, and entry 15 is a neighbour of entry 0. The
// command key is expected in keyScan1 and the arrow or digit in keyScan2, whichever was stored
// first. With two pairs in the buffer, the one at the lower position wins, even where the other
// began in entry 14.
TEST(ScanKeyboard, FindsTheFirstPairByPositionAndDecodesIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, uint8_t>> entries;
        float scan1, scan2, space;
        Masks masks;
    };
    // Up is 8, Down 16, Left 32 and Right 64, and a counted space adds 128, so R Left Space gives
    // 32 + 128 = 160. Digit n sets bit n up to 7, so 3 gives 8; 8 and 9 start again in the high
    // mask, so 9 gives 2. In these cases a space counts when the entry two places before it holds
    // a key.
    const Case cases[] = {
        {"R Right", {{0, kR}, {1, kRight}}, kR, kRight, 0, {0, 0, 4, 0, 0, 0, 64}},
        {"Right R", {{0, kRight}, {1, kR}}, kR, kRight, 0, {0, 0, 4, 0, 0, 0, 64}},
        {"1 Down", {{0, kOne}, {1, kDown}}, kOne, kDown, 0, {0, 0, 0, 0, 2, 0, 16}},
        {"Down 1", {{0, kDown}, {1, kOne}}, kOne, kDown, 0, {0, 0, 0, 0, 2, 0, 16}},
        {"R in 15, Left in 0", {{15, kR}, {0, kLeft}}, kR, kLeft, 0, {0, 0, 4, 0, 0, 0, 32}},
        {"R Left Space", {{4, kR}, {5, kLeft}, {6, kSpace}}, kR, kLeft, 1, {0, 0, 4, 0, 0, 0, 160}},
        {"Space R Left", {{0, kSpace}, {1, kR}, {2, kLeft}}, kR, kLeft, 0, {0, 0, 4, 0, 0, 0, 32}},
        {"R Space Left", {{0, kR}, {1, kSpace}, {2, kLeft}}, 0, 0, 0, {}},
        {"space wraps to entry 1", {{15, kR}, {0, kLeft}, {1, kSpace}}, kR, kLeft, 1, {0, 0, 4, 0, 0, 0, 160}},
        {"space two after an earlier key", {{0, kO}, {2, kSpace}, {5, kR}, {6, kLeft}}, kR, kLeft, 1,
         {0, 0, 4, 0, 0, 0, 160}},
        {"V 3 Space", {{0, kV}, {1, kThree}, {2, kSpace}}, kV, kThree, 1, {0, 0, 64, 0, 8, 0, 128}},
        {"D 9", {{7, kD}, {8, kNine}}, kD, kNine, 0, {16, 0, 0, 0, 0, 2, 0}},
        {"R N: two letters", {{0, kR}, {1, kN}}, 0, 0, 0, {}},
        {"lone letter", {{3, kT}}, 0, 0, 0, {}},
        {"H Up, then T Up", {{0, kH}, {1, kUp}, {2, kT}, {3, kUp}}, kH, kUp, 0, {0, 0, 0, 0, 0, 0, 8}},
        {"Enter Up decodes the arrow only", {{0, kEnter}, {1, kUp}}, kEnter, kUp, 0, {0, 0, 0, 0, 0, 0, 8}},
        {"5 Up: no engine 5", {{0, kFive}, {1, kUp}}, kFive, kUp, 0, {0, 0, 0, 0, 0, 0, 8}},
        {"Q Down", {{0, kQ}, {1, kDown}}, kQ, kDown, 0, {0, 0, 0, 0, 0, 0, 16}},
        {"T Up R Left in 0-3", {{0, kT}, {1, kUp}, {2, kR}, {3, kLeft}}, kT, kUp, 0, {0, 0, 16, 0, 0, 0, 8}},
        {"T Up R Left in 14, 15, 0, 1", {{14, kT}, {15, kUp}, {0, kR}, {1, kLeft}}, kR, kLeft, 0,
         {0, 0, 4, 0, 0, 0, 32}},
    };
    for (const Case& c : cases) {
        FlightState s{};
        // What the last scan left behind must not survive.
        s.keyScan1 = 99;
        s.keyScan2 = 99;
        s.spaceHeld = 1;
        // 7 sets the three lowest bits of each mask, so a decoder that only added bits would keep
        // them and fail.
        s.keyGroupA = s.keyGroupB = s.keyGroupC = s.keyGroupD = s.digitKeys = s.digitKeysHigh = s.arrowKeys = 7;
        scanKeyboard(s, bufferWith(c.entries));
        decodeCommandKeys(s);
        EXPECT_EQ(s.keyScan1, c.scan1) << c.what;
        EXPECT_EQ(s.keyScan2, c.scan2) << c.what;
        EXPECT_EQ(s.spaceHeld, c.space) << c.what;
        EXPECT_EQ(masksOf(s), c.masks) << c.what;
    }
}

TEST(ScanKeyboard, EveryCommandLetterAndSecondKeyDecodesToItsMask) {
    struct Letter {
        uint8_t scanCode;
        // A pointer to member lets one table name a field from any of the letter groups.
        int16_t FlightState::*mask;
        int16_t value;
    };
    const Letter letters[] = {
        {30, &FlightState::keyGroupA, 2},  {48, &FlightState::keyGroupA, 4},  {32, &FlightState::keyGroupA, 16},
        {18, &FlightState::keyGroupA, 32}, {33, &FlightState::keyGroupA, 64}, {34, &FlightState::keyGroupA, 128},
        {23, &FlightState::keyGroupB, 2},  {37, &FlightState::keyGroupB, 8},  {38, &FlightState::keyGroupB, 16},
        {50, &FlightState::keyGroupB, 32}, {49, &FlightState::keyGroupB, 64}, {25, &FlightState::keyGroupC, 1},
        {19, &FlightState::keyGroupC, 4},  {31, &FlightState::keyGroupC, 8},  {20, &FlightState::keyGroupC, 16},
        {22, &FlightState::keyGroupC, 32}, {47, &FlightState::keyGroupC, 64}, {17, &FlightState::keyGroupC, 128},
        {45, &FlightState::keyGroupD, 1},  {21, &FlightState::keyGroupD, 2},
    };
    for (const Letter& l : letters) {
        FlightState s{};
        scanKeyboard(s, bufferWith({{0, l.scanCode}, {1, kUp}}));
        decodeCommandKeys(s);
        EXPECT_EQ(s.*l.mask, l.value) << int(l.scanCode);
    }
    // Digits 0 to 9 as the second key of a letter.
    const std::pair<uint8_t, Masks> digits[] = {
        {11, {0, 0, 0, 0, 1, 0, 0}},  {2, {0, 0, 0, 0, 2, 0, 0}},   {3, {0, 0, 0, 0, 4, 0, 0}},
        {4, {0, 0, 0, 0, 8, 0, 0}},   {5, {0, 0, 0, 0, 16, 0, 0}},  {6, {0, 0, 0, 0, 32, 0, 0}},
        {7, {0, 0, 0, 0, 64, 0, 0}},  {8, {0, 0, 0, 0, 128, 0, 0}}, {9, {0, 0, 0, 0, 0, 1, 0}},
        {10, {0, 0, 0, 0, 0, 2, 0}},
    };
    for (auto [scanCode, masks] : digits) {
        FlightState s{};
        scanKeyboard(s, bufferWith({{0, kO}, {1, scanCode}}));  // O itself is no command
        decodeCommandKeys(s);
        // Comparing all the masks also proves that O leaves the letter groups at 0.
        EXPECT_EQ(masksOf(s), masks) << int(scanCode);
    }
}

// The first call blanks the line and sets checksComplete. The second gets the same state with new
// text in the same place and must leave that text standing.
TEST(ClearFirstCommandStatus, ClearsTheStatusLineOnceAFlight) {
    Console con;
    FlightState s{};
    con.screen.setCursor(25, 2);
    con.screen.printText("TAKE OFF");
    clearFirstCommandStatus(s, con);
    EXPECT_EQ(s.checksComplete, 1);
    EXPECT_EQ(test_support::screenText(con.screen, 25, 1, 79), std::string(79, ' '));
    // The blanked line is expected in reverse video, sampled at column 2.
    EXPECT_EQ(con.screen.attributeAt(25, 2), kReverse);

    con.screen.setCursor(25, 2);
    con.screen.printText("DECISION");
    clearFirstCommandStatus(s, con);
    EXPECT_EQ(test_support::screenText(con.screen, 25, 2, 9), "DECISION");
}

}  // namespace
}  // namespace trijet
