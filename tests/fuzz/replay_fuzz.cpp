// A recording of anyone's, watched by a viewer who strikes any of the replay's keys at any
// moment and picks frames on a timeline: seeks, pauses, steps, speeds, taking the controls and
// flying on, the end of the recording. A crash, a sanitizer report, a hang, a status row that is
// not 80 columns while playing, or a frame shown that the recording does not have is a finding.
//
// The input: the recording's text, a 0 byte, then the viewer's bytes. Each of those strikes one
// of 16 keys (its low 4 bits: the replay's keys, a few of a pilot's, and 15 a pick on the
// timeline of the frame the next byte names, in 256ths of the recording) after waiting its high
// 4 bits in tenths of a second of the viewer's time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "cycle/program.h"
#include "platform/headless/headless_machine.h"
#include "records/replay.h"

namespace {

using namespace trijet;

constexpr PcKey kKeys[15] = {kKeySpace,   kKeyPadPlus, kKeyPadMinus, PcKey{'.', 52}, kKeyLeft,
                             kKeyRight,   kKeyPgUp,    kKeyPgDn,     kKeyHome,       PcKey{'t', 20},
                             PcKey{'c', 46}, PcKey{'q', 16}, kKeyUp,   PcKey{'5', 6},  kKeyEnter};
constexpr std::size_t kPick = 15;
// A fuzzed recording waits at most two hours (the real limit is 48), so that an input runs in
// well under a second under the sanitizers.
constexpr long long kMostWaits = 2LL * 3600 * kPassesPerSecond;
// The viewer's time after its last key before it gives up.
constexpr long long kAfterLastKey = 30LL * kPassesPerSecond;

[[noreturn]] void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "replay: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The viewer's side: virtual real time; its bytes struck as their time comes, or at once when the
// replay waits for a key; it leaves (q's status 0) once they are spent.
class Viewer final : public Machine {
public:
    Viewer(KeyboardBuffer& keys, std::string_view bytes) : keys_(keys), bytes_(bytes) { plan(); }

    void wait(long passes) override {
        now_ += passes > 0 ? passes : 0;
        while (next_ && now_ >= strikeAt_) strike();
        if (!next_ && now_ > lastAt_ + kAfterLastKey) throw QuitProgram{0};
    }
    void poll() override { wait(kPassesPerPoll); }
    void waitForKey() override {
        if (!next_) throw QuitProgram{0};
        now_ = std::max(now_, strikeAt_);
        strike();
    }
    void tone() override { wait(kPassesPerTone); }
    int secondsOfDay() override { return 20; }

    std::optional<long> pick;  // a frame picked, in 256ths of the recording

private:
    void plan() {
        next_ = at_ < bytes_.size();
        if (!next_) return;
        strikeAt_ = now_ + (static_cast<uint8_t>(bytes_[at_]) >> 4) * kPassesPerSecond / 10;
    }
    void strike() {
        const auto byte = static_cast<uint8_t>(bytes_[at_++]);
        const std::size_t which = byte & 15;
        if (which == kPick) {
            pick = at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : 0;
        } else {
            keys_.appendKey(kKeys[which].character, kKeys[which].scanCode);
        }
        lastAt_ = now_;
        plan();
    }

    KeyboardBuffer& keys_;
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool next_ = false;
    long long now_ = 0;
    long long strikeAt_ = 0;
    long long lastAt_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos) return 0;
    std::optional<Script> script;
    try {
        ScriptLimits limits;
        limits.waitPasses = kMostWaits;
        script = Script::read(input.substr(0, split), limits);
    } catch (const ScriptError&) {
        return 0;  // refused before anything is drawn, as the program refuses it
    }

    Console con;
    KeyboardBuffer viewerKeys;
    Viewer viewer(viewerKeys, input.substr(split + 1));
    const RecordingRun recording = [&script](Console& c, const ProgramOnMachine& program, const RunProgress& progress) {
        FlightWatchers machineSide;
        return runHeadless(c, machineSide, *script, TextSink{}, TextSink{}, [&] { program(machineSide); }, progress);
    };
    FrameIndex frames = 0;
    const ReplayViewer view{viewer, viewerKeys,
                            [&frames](const ReplayStatus& status) {
                                const std::string text = replayStatus(status);
                                if (status.stage == ReplayStage::Playing && text.size() != 80) {
                                    finding("a status row not 80 columns", text);
                                }
                                if (status.index < 0 || (frames > 0 && status.index > frames)) {
                                    finding("a frame shown the recording has not", text);
                                }
                            },
                            {}, false,
                            [&viewer, &frames]() -> std::optional<FrameIndex> {
                                if (!viewer.pick) return std::nullopt;
                                const long share = *viewer.pick;
                                viewer.pick.reset();
                                return frames * share / 256;  // 0 and beyond the end too
                            },
                            {},
                            [&frames](const Timeline& timeline) { frames = timeline.size(); }};
    const ProgramOnMachine program = [&con](const FlightWatchers& machineSide) { runProgram(con, machineSide); };
    runReplay(con, recording, view, FlightWatchers{}, program);
    return 0;
}
