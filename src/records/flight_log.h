#pragma once
// The flight log: one CSV line per frame, written to the file as the frame ends, so that a
// signal or a crash loses at most the frame in progress. Each flight of the session begins with
// its own header; its last line names how it ended. The simulation knows nothing of it: the log
// follows the machine's markers and reads the flight state the machine is given.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

// The column names with their units, one line (no line end).
std::string_view flightLogHeader();
// The comment line that follows the header: the departure and its take-off speeds.
std::string flightLogStart(const FlightState& s);
// The comment line of an arrival on the ground, with the landing's figures, and of the stop
// after it: "# touchdown frame=586,vertical_speed_fpm=-167,...", "# stop frame=613,...".
std::string flightLogTouchdown(const FlightState& s);
std::string flightLogStop(const FlightState& s);
// The line of a frame; `ending` fills the last column ("" while the flight goes on).
std::string flightLogLine(const FlightState& s, std::string_view ending);
// How an outcome is named on the last line: "short of runway", "low speed stall", ...
std::string_view outcomeName(Outcome outcome);
// Distance from the aircraft to the loaded runway's touchdown point in nm, as the approach
// measures it; none before a runway is loaded.
std::optional<float> thresholdDistance(const FlightState& s);

class FlightLog {
public:
    // Opens (creates or empties) the file. Returns "" or, when it cannot, one line saying why.
    std::string open(const std::string& path);
    ~FlightLog();
    FlightLog() = default;
    FlightLog(const FlightLog&) = delete;
    FlightLog& operator=(const FlightLog&) = delete;

    void flightStarted(const FlightState& s);
    void frameEnded(const FlightState& s);
    void flightEnded(const FlightState& s, std::optional<Outcome> outcome);
    // The program stops: a flight in progress gets its last line, "quit".
    void programQuit(const FlightState& s);

    // "" or, once writing failed, the one line that says so; the log has stopped then.
    const std::string& problem() const { return problem_; }

private:
    void write(const std::string& text);
    void writeFrame(const FlightState& s, std::string_view ending);

    int16_t touchdowns_ = 0;
    int16_t stopped_ = 0;

    int fd_ = -1;
    std::string path_;
    std::string problem_;
    bool inFlight_ = false;
    int flights_ = 0;
    int frame_ = 0;  // of the line being written, for the message
};

// Runs `program` with `log` following the flights on the machine that `con` has: every marker
// and call passes through to that machine unchanged. When the program quits in flight, the
// flight is closed with "quit" before the quit goes on.
void runWithFlightLog(Console& con, FlightLog& log, const std::function<void()>& program);

}  // namespace trijet
