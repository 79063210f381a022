// trijet in a browser tab: the program on the browser machine, its recording and flight log kept
// in memory for the page to offer as downloads; or a recording the page was
// given (or a ready approach), played with the replay's keys and the page's timeline, whose
// flight the pilot may take over.
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/practice.h"
#include "app/recording_run.h"
#include "app/program_run.h"
#include "console/console.h"
#include "cycle/program.h"
#include "cycle/flight_watcher.h"
#include "cycle/title_logo.h"
#include "platform/web/browser_machine.h"
#include "platform/web/page_contract.h"
#include "platform/web/page_keys.h"
#include "records/debrief.h"
#include "records/debrief_json.h"
#include "records/flight_record.h"
#include "records/flight_log.h"
#include "records/landing_card.h"
#include "records/landing_trail.h"
#include "records/recording.h"
#include "records/replay.h"
#include "records/replay_keys.h"

// The program's imports (page_contract.h).
EM_JS(char*, pagePlayback, (int* size), {
    const bytes = Module.trijetPage.playback();
    if (!bytes || bytes.length === 0) return 0;
    const copy = _malloc(bytes.length);
    if (!copy) return 0;
    HEAPU8.set(bytes, copy);
    HEAP32[size >> 2] = bytes.length;
    return copy;
});
EM_JS(void, pagePlayed, (const char* problem), { Module.trijetPage.played(UTF8ToString(problem)); });
EM_JS(int, pagePractice, (), { return Module.trijetPage.practice() ? 1 : 0; });
EM_JS(void, pageTimeline, (const char* json), { Module.trijetPage.timeline(JSON.parse(UTF8ToString(json))); });
EM_JS(void, pageReplayStatus, (const char* json), { Module.trijetPage.replayStatus(JSON.parse(UTF8ToString(json))); });
EM_JS(void, pageTakenOver, (), { Module.trijetPage.takenOver(); });
EM_JS(void, pageTakenOverEnded, (), { Module.trijetPage.takenOverEnded(); });
EM_JS(void, pageLanded, (), { Module.trijetPage.landed(); });
EM_JS(void, pageDebriefed, (const char* json), { Module.trijetPage.debriefed(JSON.parse(UTF8ToString(json))); });
EM_JS(int, pageStart, (int* frame, int* flight), {
    const where = Module.trijetPage.start();
    if (!where) return 0;
    HEAP32[frame >> 2] = where.frame;
    HEAP32[flight >> 2] = where.flight;
    return where.takeOver ? 2 : 1;
});

namespace {

using namespace trijet;

// Whether a flight is on the panel: the page holds a letter tapped on its keys for its partner only
// then (the menu's S and the preparation's keys go at once).
class PageFlight final : public FlightWatcher {
public:
    void flightStateMade(const FlightState&) override { flying = false; }
    void flightStarted() override { flying = true; }
    void flightEnded(std::optional<Outcome>) override { flying = false; }
    void flightQuit() override { flying = false; }
    bool flying = false;
};

// The pilot's side of a replay: from the frame the controls are taken, until that flight ends
// (the program goes on to its title, in the pilot's hands).
class PageTakeOver final : public FlightWatcher {
public:
    void flightStateMade(const FlightState&) override {
        if (!taken) pageTakenOver();
        taken = true;
    }
    void flightEnded(std::optional<Outcome>) override {
        if (!ended) pageTakenOverEnded();
        ended = true;
    }
    bool taken = false;
    bool ended = false;
};

// The run's recorder while one is recorded (program_run: RunOutputs::recorder).
RecordingMachine* recorder = nullptr;

// The landing card's watchers, and the page told each time the debrief closes a landing or a
// verdict (told after the debrief: added before it), with the landing's figures as the summary
// gives them, from the state it closed on. What closed before the state was made (the recording's
// landings, where the pilot takes a replay over) is not this flight's.
DebriefWatcher pageDebrief;
LandingTrailWatcher pageTrail;
using DebriefTold = void (*)(const Debrief& debrief, const std::string& figures);
class DebriefClosed final : public FlightWatcher {
public:
    explicit DebriefClosed(DebriefTold told) : told_(told) {}
    void flightStateMade(const FlightState& state) override {
        state_ = &state;
        seen_ = pageDebrief.debriefs().size();
        lastFrame_ = seen_ == 0 ? 0 : pageDebrief.debriefs().back().touchdownFrame;
    }
    void frameEnded() override { look(); }
    void flightEnded(std::optional<Outcome>) override { look(); }
    void flightQuit() override { look(); }

private:
    void look() {
        const auto& all = pageDebrief.debriefs();
        if (all.size() == seen_ && (all.empty() || all.back().touchdownFrame == lastFrame_)) return;
        seen_ = all.size();
        lastFrame_ = all.empty() ? 0 : all.back().touchdownFrame;
        if (all.empty()) return;
        const Debrief& d = all.back();
        const bool figures = d.landing > 0 && state_ != nullptr && state_->touchdownCount > 0;
        told_(d, figures ? touchdownLines(flightRecordOf(*state_, std::nullopt)) : std::string());
    }
    DebriefTold told_;
    const FlightState* state_ = nullptr;
    std::size_t seen_ = 0;
    int lastFrame_ = 0;
};
// A flight of one's own: its debrief at once, no frames to seek to. Numbered as the session's
// recording numbers it, where "Fly it again" looks for its frame: the page's debrief has watched
// the played recording's flights too, and a replay taken over in one of its first flights goes on
// from there.
DebriefClosed pageLanding([](const Debrief& d, const std::string& figures) {
    Debrief numbered = d;
    if (recorder != nullptr) numbered.flight = recorder->flights();
    pageDebriefed(debriefJson(numbered, figures).c_str());
    if (d.landing > 0) pageLanded();
});
// A replay's: every debrief of its first run, shown as the replay reaches it (replayDebriefs).
struct ReplayDebrief {
    Debrief debrief;
    std::string figures;
    DebriefShown shown;
};
std::vector<ReplayDebrief> replayDebriefs;
DebriefClosed replayDebriefSeen([](const Debrief& d, const std::string& figures) {
    if (replayDebriefs.size() >= DebriefWatcher::kKept) replayDebriefs.erase(replayDebriefs.begin());
    replayDebriefs.push_back({d, figures, {}});
});
// The last debrief the replay has shown so far (the furthest frame it reached), told when it changes.
void showReplayDebrief(FrameIndex reached) {
    static FrameIndex furthest = 0;
    static std::size_t told = 0;  // 1 + the one told; 0 none
    furthest = std::max(furthest, reached);
    std::size_t latest = 0;
    for (std::size_t i = 0; i < replayDebriefs.size(); ++i) {
        if (replayDebriefs[i].shown.at > 0 && replayDebriefs[i].shown.at <= furthest) latest = i + 1;
    }
    if (latest == told || latest == 0) return;
    told = latest;
    const ReplayDebrief& r = replayDebriefs[latest - 1];
    pageDebriefed(debriefJson(r.debrief, r.figures, r.shown.findings).c_str());
}
FlightWatchers withCard(const FlightWatchers& others) {
    return others.with(pageLanding).with(pageDebrief).with(pageTrail);
}

// Reads a recording as a replay does; why it cannot be played ("line N: what"), "" when it can.
std::string readRecording(char* bytes, std::size_t size, std::optional<Script>& script) {
    try {
        script = Script::read(std::string_view(bytes, size));
        return "";
    } catch (const ScriptError& e) {
        return "line " + std::to_string(e.line) + ": " + e.what;
    }
}

std::string timelineJson(const std::vector<RecordedFrame>& frames) {
    std::string json = "{\"frames\":" + std::to_string(frames.size()) + ",\"touchdowns\":[";
    bool first = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].touchdown) continue;
        if (!first) json += ',';
        first = false;
        json += std::to_string(i + 1);
    }
    return json + "]}";
}

// The title's second credit line names --help, which a page has not: the page draws its own words
// over those cells (the screen itself, and so its dump, stays the terminal's).
constexpr std::string_view kPageCreditLine2 = "Keys: F1 in flight, and the Handbook";
static_assert(kPageCreditLine2.size() == creditLine2.size(), "the page's words take the same cells");

Console con;
PageFlight pageFlight;
PageTakeOver takeOver;
FlightWatchers watchers = withCard(FlightWatchers{}.with(pageFlight));
KeyboardBuffer viewerKeys;
std::optional<FrameIndex> frameSought;
FlightLog flightLog;

// The first frame after the recording's last landing's touchdown, where the page offers its
// card; 0 without one.
FrameIndex cardFrame(const Timeline& timeline) {
    const Debrief* landed = lastLanding(pageDebrief);
    const FrameIndex at = landed ? timeline.showing(landed->flight, landed->touchdownFrame) : 0;
    // The flight's last frame when it ends in the touchdown's own: none after it.
    return at > 0 && timeline.at(at).frame > landed->touchdownFrame ? at : 0;
}

// Where the page asks the replay to start (a link's f= and c=, a finding flown again): held at the
// first frame the recording (or the flight named) numbers so, the controls handed over there when
// asked; from the start, playing, when it asks nothing.
ReplayStart askedStart() {
    int frame = 0, flight = 0;
    const int asked = pageStart(&frame, &flight);
    if (asked == 0 || frame < 1 || frame > INT16_MAX) return {};
    return ReplayStart{0, asked == 2, static_cast<int16_t>(frame), std::max(flight, 0)};
}

// The page's one recording, of the flights flown or taken over, for its download.
RecordInMemory& pageRecording() {
    static RecordInMemory record;
    return record;
}
// What trijet_recording_to_now made last.
std::string recordingNow;
// What the page's runs write down, in memory: the page has no files.
RunOutputs pageOutputs() { return {.log = &flightLog, .recorder = &recorder, .inMemory = &pageRecording()}; }

int play(std::string&& recording) {
    static std::string text;
    text = std::move(recording);
    const int status = runInBrowser(con, viewerKeys, [] {
        std::optional<Script> script;
        std::string problem = readRecording(text.data(), text.size(), script);
        std::string().swap(text);  // the script holds its own copy
        if (script) {
            // The card is the recording's last landing's, from the first run (the timeline's, to the
            // end); a seek's run again would debrief a part.
            const RecordingRun headless = headlessRecording(*script, problem);
            bool timelineRun = true;
            const RecordingRun run = [&](Console& c, const ProgramOnMachine& program, const RunProgress& progress) {
                if (!std::exchange(timelineRun, false)) return headless(c, program, progress);
                const ProgramOnMachine carded = [&program](const FlightWatchers& machineSide) {
                    program(machineSide.with(replayDebriefSeen).with(pageDebrief).with(pageTrail));
                };
                return headless(c, carded, progress);
            };
            // The taken-over flight is written down as any flight: its recording holds the
            // recording's keys up to the frame taken, so it replays natively.
            const ProgramOnMachine program = [](const FlightWatchers& machineSide) {
                runProgramWith(con, pageOutputs(), machineSide);
            };
            // The card is offered once the replay has shown its landing's touchdown.
            FrameIndex cardFrom = 0;
            const ReplayViewer page{*con.machine, viewerKeys,
                                    [&problem, &cardFrom](const ReplayStatus& status) {
                                        if (cardFrom > 0 && status.index >= cardFrom) {
                                            pageLanded();  // once: its button stays
                                            cardFrom = 0;
                                        }
                                        showReplayDebrief(status.index);
                                        pageReplayStatus(replayStatusJson(status).c_str());
                                        if (status.stage == ReplayStage::AtTheEnd) pagePlayed("");
                                        if (status.stage == ReplayStage::StoppedOnError) pagePlayed(problem.c_str());
                                    },
                                    {}, false,
                                    [] {
                                        const std::optional<FrameIndex> sought = frameSought;
                                        frameSought.reset();
                                        return sought;
                                    },
                                    // The tab answers while the recording is read or a seek runs: the
                                    // browser has its turn, the page's keys come meanwhile.
                                    [] { emscripten_sleep(0); },
                                    [&cardFrom](const Timeline& timeline) {
                                        pageTimeline(timelineJson(timeline.frames()).c_str());
                                        cardFrom = cardFrame(timeline);
                                        for (ReplayDebrief& r : replayDebriefs) r.shown = debriefShown(timeline, r.debrief);
                                    }};
            // A ready approach is held at its last frame, where c takes the controls; a link, or a
            // finding flown again, starts where it says.
            const ReplayStart start = pagePractice() ? ReplayStart{LONG_MAX, false} : askedStart();
            const ReplayEnd end = runReplay(con, run, page, withCard(FlightWatchers{}.with(takeOver).with(pageFlight)),
                                            program, start);
            if (!end.recordingFailed) problem.clear();
        }
        pagePlayed(problem.c_str());
    });
    return status;
}

}  // namespace

extern "C" {

// Why the page's recording (`size` bytes at `bytes`) cannot be played, "" when it can: asked
// before the page reloads to play it, so that a refused one changes nothing.
EMSCRIPTEN_KEEPALIVE const char* trijet_recording_problem(char* bytes, int size) {
    static std::string problem;
    std::optional<Script> script;
    problem = readRecording(bytes, static_cast<std::size_t>(size), script);
    return problem.c_str();
}

// The longest recording the program plays, as the native one: the page refuses a longer file
// before reading it.
EMSCRIPTEN_KEEPALIVE double trijet_recording_bytes() { return static_cast<double>(ScriptLimits{}.scriptBytes); }

// The recording as --record would end it now, for the page to offer (trijet_recording_now_data):
// the lines so far and the waits to this moment of the call under way, so that a crash after the
// last key is in it and a replay stops on the screen the page shows. Returns 0, with the recording
// as written, when no run is being recorded (a played recording before its first run, or after
// its end).
EMSCRIPTEN_KEEPALIVE int trijet_recording_to_now() {
    recordingNow = pageRecording().text();
    if (recorder == nullptr) return 0;
    for (const std::string& line : recorder->endingLines(browserWaitPassesGone())) {
        recordingNow.append(line).append(1, '\n');
    }
    return 1;
}
EMSCRIPTEN_KEEPALIVE const char* trijet_recording_now_data() { return recordingNow.data(); }
EMSCRIPTEN_KEEPALIVE double trijet_recording_now_size() { return static_cast<double>(recordingNow.size()); }

EMSCRIPTEN_KEEPALIVE const char* trijet_flight_log_data() { return flightLog.text().data(); }
EMSCRIPTEN_KEEPALIVE double trijet_flight_log_size() { return static_cast<double>(flightLog.text().size()); }

EMSCRIPTEN_KEEPALIVE const char* trijet_page_keys() {
    static const std::string json = pageKeysJson();
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* trijet_page_words() {
    static const std::string json =
        "[[\"" + std::string(creditLine2) + "\",\"" + std::string(kPageCreditLine2) + "\"]]";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int trijet_flying() { return pageFlight.flying ? 1 : 0; }

// A frame picked on the page's timeline (an index into the recording's frames, from 1): sought
// as the viewer's machine next returns (the page wakes it from a pause).
EMSCRIPTEN_KEEPALIVE int trijet_seek(double index) {
    if (takeOver.taken || index < 1) return 0;
    frameSought = static_cast<FrameIndex>(index);
    browserWakeWithoutKey();
    return 1;
}

// The SVG of the last landing's card (trijet --debrief --card draws the same), "" when none.
EMSCRIPTEN_KEEPALIVE const char* trijet_landing_card() {
    static std::string svg;
    svg = lastLandingCard(pageDebrief, pageTrail);
    return svg.c_str();
}

// The replay's keys, from the table the terminal's viewer acts on: the page's buttons and help.
EMSCRIPTEN_KEEPALIVE const char* trijet_replay_keys() {
    static const std::string json = replayKeysJson();
    return json.c_str();
}

// The ready approaches, from the table --practice lists.
EMSCRIPTEN_KEEPALIVE const char* trijet_practice_list() {
    static const std::string json = [] {
        const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
        std::string list = "[";
        for (const PracticeApproach& a : practiceApproaches()) {
            if (list.size() > 1) list += ',';
            list += "{\"name\":" + quoted(a.name) + ",\"runway\":" + quoted(a.runway) + ",\"wind\":" +
                    quoted(a.wind) + ",\"start\":" + quoted(a.start) + ",\"file\":" + quoted(a.file) + "}";
        }
        return list + "]";
    }();
    return json.c_str();
}

}  // extern "C"

int main() {
    flightLog.keepInMemory();
    int size = 0;
    if (char* recording = pagePlayback(&size)) {
        std::string text(recording, static_cast<std::size_t>(size));
        std::free(recording);
        return play(std::move(text));
    }
    return runInBrowser(con, [] { runProgramWith(con, pageOutputs(), watchers); });
}
