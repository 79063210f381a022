#pragma once
// The commands a key pair decodes into: each is a mask in one of the pair's fields of the flight
// state. The scanner (controls/scanner.cpp) writes them from the pair's scan codes; the handlers
// in controls/ and nav/ ask for them by name, so adding a command is one grep.
#include <cstdint>

#include "core/flight_state.h"

namespace trijet {

struct CommandKey {
    int16_t FlightState::*field;
    int16_t mask;
};

// True when this frame's pair decoded to exactly this command (one mask per field at a time).
constexpr bool pressed(const FlightState& s, CommandKey key) { return s.*key.field == key.mask; }

// The letter of the pair.
inline constexpr CommandKey kAirBrakesKey{&FlightState::keyGroupA, 2};     // A
inline constexpr CommandKey kWheelBrakesKey{&FlightState::keyGroupA, 4};   // B
inline constexpr CommandKey kRunwayKey{&FlightState::keyGroupA, 16};       // D: destination runway
inline constexpr CommandKey kReverseKey{&FlightState::keyGroupA, 32};      // E
inline constexpr CommandKey kFlapsKey{&FlightState::keyGroupA, 64};        // F
inline constexpr CommandKey kGearKey{&FlightState::keyGroupA, 128};        // G
inline constexpr CommandKey kIlsKey{&FlightState::keyGroupB, 2};           // I: the ILS display
inline constexpr CommandKey kDecrabKey{&FlightState::keyGroupB, 8};        // K
inline constexpr CommandKey kAdfLKey{&FlightState::keyGroupB, 16};         // L: ADF beacons
inline constexpr CommandKey kFuelDumpKey{&FlightState::keyGroupB, 32};     // M
inline constexpr CommandKey kNosewheelKey{&FlightState::keyGroupB, 64};    // N
inline constexpr CommandKey kPitchKey{&FlightState::keyGroupC, 1};         // P
inline constexpr CommandKey kBankKey{&FlightState::keyGroupC, 4};          // R
inline constexpr CommandKey kSlatsKey{&FlightState::keyGroupC, 8};         // S
inline constexpr CommandKey kThrustKey{&FlightState::keyGroupC, 16};       // T
inline constexpr CommandKey kVorUKey{&FlightState::keyGroupC, 32};         // U: VOR stations
inline constexpr CommandKey kVorVKey{&FlightState::keyGroupC, 64};         // V: VOR stations
inline constexpr CommandKey kVorWKey{&FlightState::keyGroupC, 128};        // W: VOR stations
inline constexpr CommandKey kAdfXKey{&FlightState::keyGroupD, 1};          // X: ADF beacons
inline constexpr CommandKey kAdfYKey{&FlightState::keyGroupD, 2};          // Y: ADF beacons

// The second key: an arrow, with the space bar held or alone.
inline constexpr CommandKey kUpKey{&FlightState::arrowKeys, 8};
inline constexpr CommandKey kDownKey{&FlightState::arrowKeys, 16};
inline constexpr CommandKey kLeftKey{&FlightState::arrowKeys, 32};
inline constexpr CommandKey kRightKey{&FlightState::arrowKeys, 64};
inline constexpr CommandKey kSpaceBarKey{&FlightState::arrowKeys, 128};  // added to the arrow's mask

// Or a digit, 0 to 9: 0 to 7 in digitKeys, 8 and 9 in digitKeysHigh. Digits 1 to 3 name the
// engines, also as the first key before an arrow.
constexpr CommandKey digitKey(int digit) {
    if (digit < 8) return {&FlightState::digitKeys, static_cast<int16_t>(1 << digit)};
    return {&FlightState::digitKeysHigh, static_cast<int16_t>(1 << (digit - 8))};
}

// Scan codes (set 1) of the letters answered before the decoding: Q restarts, Z with Up or Down
// sets the pace, C with Down holds.
inline constexpr uint8_t kScanQ = 16;
inline constexpr uint8_t kScanZ = 44;
inline constexpr uint8_t kScanC = 46;

}  // namespace trijet
