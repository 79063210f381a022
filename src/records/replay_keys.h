#pragma once
// The replay's keys: one table that the viewer acts on, that --help, the manual page and the
// README list, and that the page lays its buttons out from. A new key is one row here and the
// viewer's answer to its action.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/pc_keys.h"

namespace trijet {

enum class ReplayAction : uint8_t {
    Pause,         // pause, and play on
    Faster,
    Slower,
    Step,          // one frame on, while paused
    Seek,          // `frames` back (negative) or on
    FlightStart,
    Touchdown,     // the last touchdown
    NextFinding,   // the debrief's next finding, or the previous
    PreviousFinding,
    TakeControls,
    Quit,
};

struct ReplayKey {
    std::string_view keys;     // as --help names them: "Space", "Left", "t"
    std::string_view effect;   // what it does, as --help says it
    ReplayAction action;
    long frames = 0;           // for a seek
    std::string_view button;   // the page's button: "10 back"; "" for none
    std::string_view browserKey;  // the KeyboardEvent key the button types: "ArrowLeft", "t"
    bool terminalOnly = false;    // Ctrl-C: a page cannot honour it
};

std::span<const ReplayKey> replayKeys();

// The row a key struck in a replay answers to; none for a key of no meaning there.
const ReplayKey* replayKeyFor(PcKey key);

// The keys' help as the status row's right end shows it: "Space+-. <> PgUp/Dn Home t n/p c q".
std::string replayKeysHint();

// The section --help prints after the key card: its title, then a line a key.
inline constexpr std::string_view kReplayKeysTitle = "Watching a flight again (--replay)";
std::string replayKeysText();

// The table as the page reads it: [{"keys":"Space","effect":"...","button":"Pause","key":" "}, ...],
// the rows a terminal alone has left out.
std::string replayKeysJson();

}  // namespace trijet
