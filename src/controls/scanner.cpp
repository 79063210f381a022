#include "controls/scanner.h"

namespace trijet {
namespace {

constexpr int kEntries = 16;
constexpr int kFirstScanCode = 0x41F;  // scan-code byte of entry 0; entry k's is two bytes on
constexpr uint8_t kSpaceBar = 57;

// Letters take in a few punctuation keys and Enter, cursor codes PgUp, End and the keypad: such
// pairs are found, then decode to nothing.
bool isLetter(uint8_t c) { return c >= 16 && c <= 50; }
bool isDigit(uint8_t c) { return c >= 2 && c <= 11; }
bool isCursor(uint8_t c) { return c >= 72 && c <= 80; }

uint8_t scanCodeAt(const KeyboardBuffer& keys, int entry) {
    return keys.readBufferByte(kFirstScanCode + 2 * (entry % kEntries));
}

struct MaskValue {
    uint8_t scanCode;
    int16_t FlightState::*mask;
    int16_t value;
};

constexpr MaskValue kFirstKeys[] = {
    {30, &FlightState::keyGroupA, 2},   // A air brakes
    {48, &FlightState::keyGroupA, 4},   // B wheel brakes
    {32, &FlightState::keyGroupA, 16},  // D destination runway
    {18, &FlightState::keyGroupA, 32},  // E reverse
    {33, &FlightState::keyGroupA, 64},  // F flaps
    {34, &FlightState::keyGroupA, 128}, // G gear
    {23, &FlightState::keyGroupB, 2},   // I ILS display
    {37, &FlightState::keyGroupB, 8},   // K de-crab
    {38, &FlightState::keyGroupB, 16},  // L ADF beacons
    {50, &FlightState::keyGroupB, 32},  // M fuel dump
    {49, &FlightState::keyGroupB, 64},  // N nosewheel
    {25, &FlightState::keyGroupC, 1},   // P pitch
    {19, &FlightState::keyGroupC, 4},   // R bank
    {31, &FlightState::keyGroupC, 8},   // S slats
    {20, &FlightState::keyGroupC, 16},  // T thrust
    {22, &FlightState::keyGroupC, 32},  // U VOR stations
    {47, &FlightState::keyGroupC, 64},  // V VOR stations
    {17, &FlightState::keyGroupC, 128}, // W VOR stations
    {45, &FlightState::keyGroupD, 1},   // X ADF beacons
    {21, &FlightState::keyGroupD, 2},   // Y ADF beacons
    {2, &FlightState::digitKeys, 2},    // engines 1, 2, 3 of a digit-and-cursor pair
    {3, &FlightState::digitKeys, 4},
    {4, &FlightState::digitKeys, 8},
};

constexpr MaskValue kSecondKeys[] = {
    {11, &FlightState::digitKeys, 1},     {2, &FlightState::digitKeys, 2},
    {3, &FlightState::digitKeys, 4},      {4, &FlightState::digitKeys, 8},
    {5, &FlightState::digitKeys, 16},     {6, &FlightState::digitKeys, 32},
    {7, &FlightState::digitKeys, 64},     {8, &FlightState::digitKeys, 128},
    {9, &FlightState::digitKeysHigh, 1},  {10, &FlightState::digitKeysHigh, 2},
    {72, &FlightState::arrowKeys, 8},     {80, &FlightState::arrowKeys, 16},
    {75, &FlightState::arrowKeys, 32},    {77, &FlightState::arrowKeys, 64},
};

template <std::size_t N>
void decodeKey(FlightState& s, const MaskValue (&table)[N], float scanCode) {
    for (const MaskValue& m : table) {
        if (static_cast<float>(m.scanCode) == scanCode) {
            s.*m.mask = m.value;
            return;
        }
    }
}

}  // namespace

void scanKeyboard(FlightState& s, const KeyboardBuffer& keys) {
    s.keyScan1 = s.keyScan2 = s.spaceHeld = 0.0f;
    s.keyGroupA = s.keyGroupB = s.arrowKeys = s.digitKeys = s.digitKeysHigh = s.keyGroupC = s.keyGroupD = 0;

    // By position, not by the order typed: the first pair in the buffer's memory wins.
    for (int k = 0; k < kEntries; ++k) {
        const uint8_t c = scanCodeAt(keys, k);
        if (c == 0) continue;
        const uint8_t n = scanCodeAt(keys, k + 1);
        uint8_t first = 0;
        uint8_t second = 0;
        if (isLetter(c) && (isDigit(n) || isCursor(n))) {
            first = c, second = n;
        } else if ((isDigit(c) || isCursor(c)) && isLetter(n)) {
            first = n, second = c;
        } else if (isDigit(c) && isCursor(n)) {
            first = c, second = n;
        } else if (isCursor(c) && isDigit(n)) {
            first = n, second = c;
        }
        // Two places on from every entry looked at, the pair's own included.
        if (scanCodeAt(keys, k + 2) == kSpaceBar) s.spaceHeld = 1.0f;
        if (first != 0) {
            s.keyScan1 = first;
            s.keyScan2 = second;
            return;
        }
    }
}

void decodeCommandKeys(FlightState& s) {
    decodeKey(s, kFirstKeys, s.keyScan1);
    decodeKey(s, kSecondKeys, s.keyScan2);
    if (s.spaceHeld == 1.0f) s.arrowKeys = static_cast<int16_t>(s.arrowKeys + 128);
}

void clearFirstCommandStatus(FlightState& s, Console& con) {
    if (s.checksComplete != 0) return;
    clearStatusLine(con);
    s.checksComplete = 1;
}

}  // namespace trijet
