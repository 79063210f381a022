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
#include "records/flight_record.h"

namespace trijet {

class SessionFlights {
public:
    // `logbookPath` "" when the flights are not to be logged (headless, --no-logbook).
    explicit SessionFlights(std::string logbookPath, std::function<std::time_t()> now = [] { return std::time(nullptr); });

    // The pilot has the controls from `s` on: a flight's start, or a replay's take-over part
    // way through one, whose arrivals so far are the recording's.
    void flightStarted(const FlightState& s);
    void flightEnded(const FlightState& s, std::optional<Outcome> outcome);
    // The program stops: a flight in progress ends as "quit".
    void programQuit(const FlightState& s);

    // One summary per flight worth telling (flights restarted before they left the ground are
    // only counted); "" when no flight was.
    std::string summary() const;
    // "" or, once the logbook could not be written, the one line that says why.
    const std::string& problem() const { return problem_; }

private:
    void ended(FlightRecord record);

    std::string logbookPath_;
    std::function<std::time_t()> now_;
    std::vector<std::pair<int, FlightRecord>> flights_;  // numbered as the flight log numbers them
    int started_ = 0;
    int groundRestarts_ = 0;
    bool inFlight_ = false;
    int touchdownsBefore_ = 0;  // of the flight in progress, before the pilot had it
    std::string problem_;
};

// SessionFlights fed by the flight's watchers.
class SessionWatcher : public FlightWatcher {
public:
    explicit SessionWatcher(SessionFlights& flights) : flights_(flights) {}

    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override { flights_.flightStarted(*state_); }
    void flightEnded(std::optional<Outcome> outcome) override { flights_.flightEnded(*state_, outcome); }
    void flightQuit() override { flights_.programQuit(*state_); }

private:
    SessionFlights& flights_;
    const FlightState* state_ = nullptr;
};

}  // namespace trijet
