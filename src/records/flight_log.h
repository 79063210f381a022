#pragma once
// The flight log: one CSV line per frame, written to the file as the frame ends, so that a
// signal or a crash loses at most the frame in progress. Each flight of the session begins with
// its own header; its last line names how it ended. The simulation knows nothing of it: the log
// watches the flight and reads the flight state it is shown.
#include <optional>
#include <string>
#include <string_view>

#include "console/output_file.h"
#include "core/flight_state.h"
#include "core/outcome.h"
#include "cycle/flight_watcher.h"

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
// Distance from the aircraft to the loaded runway's touchdown point in nm, as the approach
// measures it; none before a runway is loaded.
std::optional<float> thresholdDistance(const FlightState& s);

class FlightLog final : public FlightWatcher {
public:
    // Opens (or creates) the file, leaving what it holds; a FIFO with no reader tells `waiting`
    // and waits for one. Returns "" or, when it cannot, one line saying why.
    std::string open(const std::string& path, const WaitingForReader& waiting = {});
    // Keeps the log in memory instead of a file, for a program with no files (the page).
    void keepInMemory() { inMemory_ = true; }
    // The log kept in memory so far.
    const std::string& text() const { return text_; }
    // Empties the file, as the run starts (again, for a replay's seek; a pipe just goes on).
    void start();
    // Closes the file; a close that fails is told by problem() as a failed write is.
    void close();
    ~FlightLog() override;
    FlightLog() = default;
    FlightLog(const FlightLog&) = delete;
    FlightLog& operator=(const FlightLog&) = delete;

    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override;
    void frameEnded() override;
    void flightEnded(std::optional<Outcome> outcome) override;
    // The flight's last line is "quit".
    void flightQuit() override;

    // "" or, once writing failed, the one line that says so; the log has stopped then.
    const std::string& problem() const { return problem_; }

private:
    void write(const std::string& text);
    // Stops the log: problem() says `what` happened and why.
    void stop(const std::string& what, int error);
    // The line of the frame at hand, as the flight's last when `ending` is not empty.
    void writeFrame(std::string_view ending);

    int16_t touchdowns_ = 0;
    int16_t stopped_ = 0;

    const FlightState* state_ = nullptr;
    int fd_ = -1;
    bool toPipe_ = false;  // a pipe or a socket, whose reader may go away
    bool regular_ = false;  // a file, which can be emptied and cut back
    std::string path_;
    std::string problem_;
    bool inMemory_ = false;
    std::string text_;
    bool inFlight_ = false;
    int flights_ = 0;
    int frame_ = 0;  // of the line being written, for the message
};

}  // namespace trijet
