#pragma once
// The flights of one run of trijet, as they end: kept for the summary printed when trijet ends
// (after the terminal is given back), and each added to the logbook as it ends, so that a run
// that is killed later loses none. Fed by the flight's watcher; knows nothing of the terminal.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/flight_state.h"
#include "cycle/flight_watcher.h"
#include "core/outcome.h"
#include "records/debrief.h"
#include "records/flight_record.h"

namespace trijet {

class SessionFlights {
public:
    // `logbookPath` "" when the flights are not to be logged (headless, --no-logbook).
    explicit SessionFlights(std::string logbookPath, std::function<std::time_t()> now = [] { return std::time(nullptr); });

    // The pilot has the controls from `s` on: a flight's start, or a replay's take-over part
    // way through one, whose arrivals so far are the recording's.
    void flightStarted(const FlightState& s);
    // With the debriefs of the flight's landings (and of its verdict), the last of which grades it.
    void flightEnded(const FlightState& s, std::optional<Outcome> outcome, std::vector<Debrief> debriefs = {});
    // The program stops: a flight in progress ends as "quit".
    void programQuit(const FlightState& s, std::vector<Debrief> debriefs = {});

    // One summary per flight worth telling (flights restarted before they left the ground are
    // only counted), its grade on its first line and the findings below; "" when no flight was.
    std::string summary() const;
    // Whether the pilot had the controls of a flight: a session worth keeping.
    bool flown() const { return started_ > 0; }
    // "" or, once the logbook could not be written, the one line that says why.
    const std::string& problem() const { return problem_; }

private:
    struct Told {
        int number = 0;  // as the flight log numbers them
        FlightRecord record;
        std::vector<Debrief> debriefs;
    };
    void ended(FlightRecord record, std::vector<Debrief> debriefs);

    std::string logbookPath_;
    std::function<std::time_t()> now_;
    std::vector<Told> flights_;
    int started_ = 0;
    int groundRestarts_ = 0;
    bool inFlight_ = false;
    int touchdownsBefore_ = 0;  // of the flight in progress, before the pilot had it
    std::string problem_;
};

// The line that ends the summary when the session was kept: the finding of the whole recording
// that cost most, and how to fly it again from there (`replay`: "trijet --replay --last"), as
// many n as it is from the recording's start ("then n 3 times"); "" when nothing was found.
// `recording` is the debrief of the whole recording, as its replay finds it.
std::string flyAgainLine(const std::vector<Debrief>& recording, std::string_view replay);

// SessionFlights fed by the flight's watchers, each flight debriefed on the way.
class SessionWatcher : public FlightWatcher {
public:
    explicit SessionWatcher(SessionFlights& flights) : flights_(flights) {}

    void flightStateMade(const FlightState& state) override {
        state_ = &state;
        debrief_.flightStateMade(state);
    }
    void flightStarted() override {
        debrief_.flightStarted();
        flights_.flightStarted(*state_);
    }
    void frameEnded() override { debrief_.frameEnded(); }
    void flightEnded(std::optional<Outcome> outcome) override {
        debrief_.flightEnded(outcome);
        flights_.flightEnded(*state_, outcome, debrief_.lastFlight());
    }
    void flightQuit() override {
        debrief_.flightQuit();
        flights_.programQuit(*state_, debrief_.lastFlight());
    }

private:
    SessionFlights& flights_;
    DebriefWatcher debrief_;
    const FlightState* state_ = nullptr;
};

}  // namespace trijet
