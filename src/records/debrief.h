#pragma once
// The debrief: each landing (and each flight that ends in a verdict) graded A to F from the
// flight's own frames, with the findings behind the grade, each at the frame it is about, what
// the panel showed there and what the handbook does instead. Watches the flight as the log does;
// its limits and weights are one table (records/debrief_limits.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flight_state.h"
#include "core/outcome.h"
#include "cycle/flight_watcher.h"
#include "records/debrief_limits.h"

namespace trijet {

// What the panel showed at the end of a frame, as much of it as the debrief judges by.
struct PanelSample {
    int frame = 0;
    float altitude = 0;      // ft
    float vsi = 0;           // ft/min
    int ias = 0, vat = 0;    // kt
    float localizer = 0;     // degrees, positive right of the centre line
    float glideSlope = 0;    // degrees, positive above the path
    bool ils = false;        // the ILS display on, which shows the two
    int track = 0;           // TRK, magnetic
    float trackOff = 0;      // degrees, the track less the runway's, positive right
    float pitch = 0, bank = 0, steering = 0;
    int n1 = 0, flapSetting = 0, slatSetting = 0, gear = 0, gearLever = 0;
    int keysB = 0, digits = 0;  // the last pair's K and its digit, which a de-crab is seen by
    bool decrabCounted = false;
};

PanelSample panelSampleOf(const FlightState& s);
// "ALT 48, VSI -720, IAS 152 (V AT +7), LOC 0.3←, G/S 0.1↓, TRK 240 (runway 242), gear down, flaps 55".
std::string panelText(const PanelSample& p);

struct Finding {
    int frame = 0;
    Fault fault = Fault::Verdict;
    std::string what;       // the fault with its figure: "touchdown at 312 ft/min: more than 260"
    std::string panel;      // panelText of that frame
    std::string handbook;   // what the handbook does instead, by its step: "step 27: ..."
    int weight = 0;
};

struct GateFaults;

struct Debrief {
    int flight = 0;          // of the run, from 1, as the flight log numbers them
    int landing = 0;         // of the flight, from 1; 0 for a verdict with no arrival
    std::string runway;      // "RTD 24"
    int touchdownFrame = 0;  // the first arrival of the landing; 0 for none
    int score = 100;
    char grade = 'A';
    std::vector<Finding> findings;  // in the order of their frames
};

char gradeOf(int score, bool verdict);

// "grade B: flight 1, RTD 24, touchdown at frame 612, 85 of 100", then a line per finding:
// "  frame 598: ... -10 | ALT ... | step 27: ...". Each line ends in a line feed.
std::string debriefText(const Debrief& d);
// A finding's own words with its frame and cost: "frame 598: touchdown ... (-10)".
std::string findingHeadline(const Finding& f);
// The line of a debrief without findings, with its indentation and line feed.
inline constexpr std::string_view kNoFindingsLine = "  no findings: flown as the handbook flies it\n";

// Follows every flight of a run and debriefs its landings as they end: a landing ends when the
// aircraft climbs away again or the flight ends. Cheap per frame: a few comparisons and one
// sample kept.
class DebriefWatcher final : public FlightWatcher {
public:
    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override;
    void frameEnded() override;
    void flightEnded(std::optional<Outcome> outcome) override;
    void flightQuit() override;

    // Every landing debriefed so far (the oldest dropped beyond kKept).
    const std::vector<Debrief>& debriefs() const { return debriefs_; }
    // The debriefs of the flight that ended last (none when it had no landing or verdict).
    std::vector<Debrief> lastFlight() const;
    static constexpr std::size_t kKept = 1000;

private:
    void resetLanding(int touchdowns);
    void observe(const FlightState& s);
    void approachFrame(const PanelSample& p);
    void judgeGate(const GateFaults& g, const PanelSample& p);
    void landingFrame(const FlightState& s, const PanelSample& p, bool arrived);
    void touchedDown(const FlightState& s, const PanelSample& p);
    void judgeDecrab(const FlightState& s);
    void closeLanding(const FlightState& s, std::optional<Outcome> outcome);
    void add(Fault f, const PanelSample& at, std::string figure);

    const FlightState* state_ = nullptr;
    int flights_ = 0;
    bool inFlight_ = false;
    std::vector<Debrief> debriefs_;

    // The landing being flown: the frame before this one, and what was seen on the way down.
    PanelSample last_{};
    bool haveLast_ = false;
    std::vector<Finding> findings_;
    int landings_ = 0;
    bool passed1000_ = false, passed500_ = false;
    bool below500_ = false;
    PanelSample first500_{};      // the first frame below 500 ft with the ILS display
    float worstLocalizer_ = 0;
    PanelSample worstLocalizerAt_{};
    bool flareDue_ = false;
    PanelSample flareDueAt_{};    // the first frame at the flare height of step 27
    bool flared_ = false;
    PanelSample flareAt_{};       // the first nose-up pair below 200 ft
    PanelSample flareShown_{};    // the frame before it, whose panel the pilot answered
    int pairsInFlare_ = 0;
    int decrabTyped_ = 0;         // the last K with 0 before the touchdown, by frame
    PanelSample decrabTypedAt_{};
    int decrabCounted_ = 0;       // the frame in which the last one counted
    int decrabAfter_ = 0;         // a K with 0 in the touchdown's frame or just after
    PanelSample decrabAfterAt_{};
    int touchdowns_ = 0;          // touchdownCount when the landing began
    int arrivals_ = 0;            // arrivals in this landing
    PanelSample touchdown_{};     // the frame of its first
    PanelSample touchdownBefore_{};
    bool stopped_ = false;
};

}  // namespace trijet
