/*
 * Keeps the replay's keys in a constant table and answers from it both what a struck key means and
 * how the keys are described. A struck key is compared with the rows in turn, and the caller gets
 * a pointer to the public part of the row that matches. The status row's hint, the help text and
 * the page's JSON walk the same rows, so table order is also display order. The table is built at
 * compile time, so the calls share no changing state and may come in any order.
 */
#include "records/replay_keys.h"

#include <array>
#include <cctype>

#include "console/json_text.h"

namespace trijet {
namespace {

struct Row {
    ReplayKey key;
    PcKey pc;  // what the key types; a letter in either case
    std::string_view hint;  // its part of the status row's help, which runs the rows' parts together
};

constexpr PcKey kNoKey{0, 0};

// Separators are part of the hints, since the parts are joined as they stand: " n" followed by
// "/p" reads " n/p". Letters are given in lower case because strikes() lowers the struck key but
// not the row's.
constexpr std::array kRows{
    Row{{"Space", "pause, and play on", ReplayAction::Pause, 0, "Pause", " "}, kKeySpace, "Space"},
    Row{{"+", "faster: 1x, 2x, 4x, 8x, 16x, 64x", ReplayAction::Faster, 0, "Faster", "+"}, kKeyPadPlus, "+"},
    Row{{"-", "slower", ReplayAction::Slower, 0, "Slower", "-"}, kKeyPadMinus, "-"},
    Row{{".", "one frame on, while paused", ReplayAction::Step, 0, "Step",
         "."},
        PcKey{'.', 52}, "."},
    Row{{"Left", "10 frames back", ReplayAction::Seek, -10, "10 back", "ArrowLeft"}, kKeyLeft, " <"},
    Row{{"Right", "10 frames on", ReplayAction::Seek, +10, "10 on", "ArrowRight"}, kKeyRight, ">"},
    Row{{"Page Up", "60 frames back", ReplayAction::Seek, -60, "60 back", "PageUp"}, kKeyPgUp, " PgUp"},
    Row{{"Page Down", "60 frames on", ReplayAction::Seek, +60, "60 on", "PageDown"}, kKeyPgDn, "/Dn"},
    Row{{"Home", "the start of the flight", ReplayAction::FlightStart, 0, "Start of the flight", "Home"}, kKeyHome, " Home"},
    Row{{"t", "the last touchdown (none: the end, \"no touchdown\")",
         ReplayAction::Touchdown, 0, "Last touchdown", "t"},
        PcKey{'t', 20}, " t"},
    Row{{"n", "the debrief's next finding (held at its frame)", ReplayAction::NextFinding, 0, "Next finding", "n"},
        PcKey{'n', 49}, " n"},
    Row{{"p", "the debrief's previous finding", ReplayAction::PreviousFinding, 0, "Previous finding", "p"},
        PcKey{'p', 25}, "/p"},
    Row{{"c", "take the controls: the flight is yours from here on", ReplayAction::TakeControls, 0,
         "Take the controls", "c"},
        PcKey{'c', 46}, " c"},
    Row{{"q", "end the replay", ReplayAction::Quit, 0, "", "q"}, PcKey{'q', 16}, " q"},
    Row{{"Ctrl-C", "end the replay", ReplayAction::Quit, 0, "", "", true}, kNoKey, ""},
};

// Copies the public part of each row into an array of its own, because a span of ReplayKey needs
// them side by side. Index i means the same key in kRows and kKeys, which replayKeyFor relies on.
constexpr std::array<ReplayKey, kRows.size()> keysOf() {
    std::array<ReplayKey, kRows.size()> keys{};
    for (std::size_t i = 0; i < kRows.size(); ++i) keys[i] = kRows[i].key;
    return keys;
}
constexpr std::array kKeys = keysOf();

bool strikes(PcKey row, PcKey key) {
    // Without this test the Ctrl-C row, whose character and scan code are both 0, would answer to
    // a struck key of {0, 0}.
    if (row == kNoKey) return false;
    // A key that types no character is known by its scan code; for the others the scan code is
    // ignored, so 't' and 'T' both match the row for 't'.
    if (row.character == 0) return key.character == 0 && key.scanCode == row.scanCode;
    return std::tolower(key.character) == row.character;
}

}  // namespace

std::span<const ReplayKey> replayKeys() { return kKeys; }

// The pointer is into kKeys, so it stays valid for the whole run and the caller must not free it.
const ReplayKey* replayKeyFor(PcKey key) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (strikes(kRows[i].pc, key)) return &kKeys[i];
    }
    return nullptr;
}

std::string replayKeysHint() {
    std::string hint;
    for (const Row& row : kRows) hint.append(row.hint);
    return hint;
}

std::string replayKeysText() {
    constexpr std::size_t kEffectColumn = 24;  // the key card's
    std::string out = "\n";
    out.append(kReplayKeysTitle).append("\n");
    for (const ReplayKey& key : kKeys) {
        std::string line = "  ";
        line.append(key.keys);
        // Pads to the column: "Page Down" with its indent is 11 characters and gets 13 spaces. A
        // name reaching the column still gets one space, and the unsigned subtraction cannot wrap.
        line.append(line.size() < kEffectColumn ? kEffectColumn - line.size() : 1, ' ');
        out.append(line).append(key.effect).append("\n");
    }
    return out;
}

std::string replayKeysJson() {
    std::string json = "[";
    for (const ReplayKey& key : kKeys) {
        if (key.terminalOnly) continue;
        // Anything beyond the opening bracket means a row was written before, so skipped rows
        // leave no stray comma.
        if (json.size() > 1) json.push_back(',');
        json.append("{\"keys\":");
        appendJsonString(json, key.keys);
        json.append(",\"effect\":");
        appendJsonString(json, key.effect);
        json.append(",\"button\":");
        appendJsonString(json, key.button);
        json.append(",\"key\":");
        appendJsonString(json, key.browserKey);
        json.push_back('}');
    }
    return json.append("]");
}

}  // namespace trijet
