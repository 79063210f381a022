// Any keys at any moment, through the whole program: title, runway menu, preparation, flights,
// holds, restarts and endings, in virtual time. After every frame each real of the flight
// state must be finite and the counters in range; a crash, a sanitizer report or a hang is a
// finding too.
//
// The input: the first byte sets the clock's seconds (and with them the weather and the
// failure scenario); each further byte is a key, typed at the same moment as the keys right
// before and after it (so that pairs arrive together), or a pause of the pilot's. Keys are
// the ASCII characters that keys type, and bytes 1 to 7 for Up, Down, Left, Right, PgUp, End
// and the keypad's 5; bytes from 0x80 on pause for half a second (0x80) to 64 seconds (0xFF),
// any other byte for a twentieth.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "cycle/program.h"
#include "support/key_stream_machine.h"
#include "support/state_checks.h"

namespace {

using trijet::PcKey;
using trijet::test_support::TimedKey;

// Long enough for a take-off, a climb and an ending; short enough that one input runs in a
// tenth of a second under the sanitizers.
constexpr long long kLongestRun = 3600LL * trijet::kPassesPerSecond;
// The runway menu and the hold poll the keyboard a thousand times a second of virtual time,
// which costs more than flying; ten minutes of it show all there is.
constexpr long long kLongestPolling = 600LL * trijet::kPassesPerSecond;
// After the last key the flight goes on a while by itself.
constexpr long long kAfterLastKey = 120LL * trijet::kPassesPerSecond;

// The keys without a character that the cockpit reads, as bytes 1 to 7.
constexpr PcKey kKeysWithoutCharacter[] = {trijet::kKeyUp,   trijet::kKeyDown, trijet::kKeyLeft, trijet::kKeyRight,
                                           trijet::kKeyPgUp, trijet::kKeyEnd,  trijet::kKeyPad5};

// A byte as a key: an ASCII character that a key types, or a key without a character (1 to 7).
std::optional<PcKey> keyOfByte(uint8_t b) {
    if (b >= 1 && b <= 7) return kKeysWithoutCharacter[b - 1];
    if (b < 0x80) return trijet::pcKeyForCharacter(static_cast<char>(b));
    return std::nullopt;
}

std::vector<TimedKey> keysOf(const uint8_t* data, std::size_t size, long long& end) {
    std::vector<TimedKey> keys;
    long long at = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (auto key = keyOfByte(data[i])) {
            keys.push_back({at, *key});
        } else {
            // Bytes 0x80 and up wait half a second to 64 seconds; any other a twentieth.
            at += data[i] >= 0x80 ? (data[i] - 0x7F) * trijet::kPassesPerSecond / 2 : trijet::kPassesPerSecond / 20;
        }
    }
    end = std::min(at + kAfterLastKey, kLongestRun);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    long long end = 0;
    std::vector<TimedKey> keys = keysOf(data + 1, size - 1, end);

    trijet::Console con;
    trijet::test_support::KeyStreamMachine machine(con, std::move(keys), end, data[0] % 60);
    machine.pollingLimit = kLongestPolling;
    machine.afterFrame = [](const trijet::FlightState& s, int16_t frame) {
        if (auto fault = trijet::test_support::flightStateFault(s)) {
            std::fprintf(stderr, "after frame %d: %s\n", frame, fault->c_str());
            std::abort();
        }
    };
    try {
        trijet::runProgram(con, trijet::FlightWatchers().with(machine));
    } catch (const trijet::QuitProgram&) {
    }
    return 0;
}
