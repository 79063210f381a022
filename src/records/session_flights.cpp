#include "records/session_flights.h"

#include <utility>

#include "records/logbook.h"

namespace trijet {

SessionFlights::SessionFlights(std::string logbookPath, std::function<std::time_t()> now)
    : logbookPath_(std::move(logbookPath)), now_(std::move(now)) {}

void SessionFlights::flightStarted(const FlightState& s) {
    ++started_;
    inFlight_ = true;
    touchdownsBefore_ = s.touchdownCount;
}

void SessionFlights::flightEnded(const FlightState& s, std::optional<Outcome> outcome) {
    ended(flightRecordOf(s, outcome, false, touchdownsBefore_));
}

void SessionFlights::programQuit(const FlightState& s) {
    if (inFlight_) ended(flightRecordOf(s, std::nullopt, true, touchdownsBefore_));
}

void SessionFlights::ended(FlightRecord record) {
    inFlight_ = false;
    // A wind redraw is a restart on the ground: nothing to tell, nothing to log.
    if (!record.leftGround && cutShort(record)) {
        ++groundRestarts_;
        return;
    }
    if (!logbookPath_.empty() && problem_.empty()) problem_ = appendToLogbook(logbookPath_, {logbookTime(now_()), record});
    flights_.emplace_back(started_, std::move(record));
}

std::string SessionFlights::summary() const {
    std::string text;
    for (const auto& [number, record] : flights_) text += flightSummary(number, record);
    if (groundRestarts_ > 0 && !text.empty()) {
        text.append("(and ").append(std::to_string(groundRestarts_)).append(groundRestarts_ == 1 ? " flight" : " flights");
        text.append(" restarted before leaving the ground)\n");
    }
    return text;
}

}  // namespace trijet
