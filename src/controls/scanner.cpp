#include "controls/scanner.h"

#include "console/pc_keys.h"
#include "core/command_keys.h"

namespace trijet {
namespace {

constexpr int kEntries = 16;
constexpr int kFirstScanCode = KeyboardBuffer::kEntriesAddress + 1;  // entry 0's; entry k's is two bytes on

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
    CommandKey key;
};

constexpr MaskValue kFirstKeys[] = {
    {30, kAirBrakesKey}, {48, kWheelBrakesKey}, {32, kRunwayKey}, {18, kReverseKey},  // A B D E
    {33, kFlapsKey},     {34, kGearKey},        {23, kIlsKey},    {37, kDecrabKey},   // F G I K
    {38, kAdfLKey},      {50, kFuelDumpKey},    {49, kNosewheelKey},                  // L M N
    {25, kPitchKey},     {19, kBankKey},        {31, kSlatsKey},  {20, kThrustKey},   // P R S T
    {22, kVorUKey},      {47, kVorVKey},        {17, kVorWKey},                       // U V W
    {45, kAdfXKey},      {21, kAdfYKey},                                              // X Y
    {2, digitKey(1)},    {3, digitKey(2)},      {4, digitKey(3)},  // engines 1, 2, 3 before an arrow
};

// The digits' scan codes run 2 ('1') to 11 ('0').
constexpr MaskValue kSecondKeys[] = {
    {11, digitKey(0)}, {2, digitKey(1)}, {3, digitKey(2)}, {4, digitKey(3)}, {5, digitKey(4)},
    {6, digitKey(5)},  {7, digitKey(6)}, {8, digitKey(7)}, {9, digitKey(8)}, {10, digitKey(9)},
    {kKeyUp.scanCode, kUpKey},     {kKeyDown.scanCode, kDownKey},
    {kKeyLeft.scanCode, kLeftKey}, {kKeyRight.scanCode, kRightKey},
};

template <std::size_t N>
void decodeKey(FlightState& s, const MaskValue (&table)[N], float scanCode) {
    for (const MaskValue& m : table) {
        if (static_cast<float>(m.scanCode) == scanCode) {
            s.*m.key.field = m.key.mask;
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
        if (scanCodeAt(keys, k + 2) == kKeySpace.scanCode) s.spaceHeld = 1.0f;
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
    if (s.spaceHeld == 1.0f) s.arrowKeys = static_cast<int16_t>(s.arrowKeys + kSpaceBarKey.mask);
}

void clearFirstCommandStatus(FlightState& s, Console& con) {
    if (s.checksComplete != 0) return;
    clearStatusLine(con);
    s.checksComplete = 1;
}

}  // namespace trijet
