#pragma once
// One flight of the session as it ended: where it came from, how it ended and how it landed.
// Made from the flight state at the end; the summary printed when trijet ends and the logbook's
// line are written from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

// How a flight ended: with a verdict; or without one, landed (stopped on the ground after the
// pilot's own arrival), or cut short by the restart command or by the program's quit.
enum class FlightEnd { Verdict, Landed, Restart, Quit };

struct FlightRecord {
    std::string departure;    // "ASD 24"
    std::string runway;       // the runway loaded at the end: the landing runway
    // Only flightRecordOf knows `end`; a line of the logbook read back gives `ending` alone.
    FlightEnd end = FlightEnd::Verdict;
    // "landed", a verdict ("heavy landing"), "restart" or "quit" ("restart on the runway", "quit
    // on the runway" when cut short on the ground after an arrival that is not a landing)
    std::string ending;
    std::string verdict;      // the verdict as the screen showed it; "" for none, or none in words
    bool leftGround = false;
    bool onRunway = false;    // cut short on the ground after an arrival, not landed
    int seconds = 0;          // simulated: one a frame
    // The pilot's arrivals on the ground and the figures of the last, which mean nothing while
    // `touchdowns` is 0.
    int touchdowns = 0;
    float verticalSpeed = 0;  // ft/min
    int ias = 0;              // kt
    int iasOverVat = 0;       // kt
    float pastStart = 0;      // ft
    float pastPoint = 0;      // ft past the touchdown point
    float centreOffset = 0;   // ft, right positive
    float crab = 0;           // degrees, nose right positive
    float pitch = 0;
    float bank = 0;
    int gear = 0;             // 0 up .. 12 down
    int flaps = 0;            // degrees
    // The stop after it; the figures mean nothing unless `stopped`.
    bool stopped = false;
    float distanceUsed = 0;   // ft
    float runwayLeft = 0;     // ft
};

// The flight as it ends: with the verdict, or none for the restart command (or `quit` when the
// program stops). A flight that ends with no verdict, stopped on the ground since an arrival,
// "landed". The pilot flew it from where `touchdownCount` was `touchdownsBefore` (a replay's
// take-over): the arrivals before are the recording's, neither counted nor a landing.
FlightRecord flightRecordOf(const FlightState& s, std::optional<Outcome> outcome, bool quit = false,
                            int touchdownsBefore = 0);

// A safe landing: no verdict after an arrival on the ground, stopped. By the text and the
// figures, which a logbook line read back carries (an older version's "landed" may not have
// stopped).
inline bool landedSafely(const FlightRecord& r) { return r.ending == "landed" && r.touchdowns > 0 && r.stopped; }
// Ended by the restart command or the program's quit.
inline bool cutShort(const FlightRecord& r) { return r.end == FlightEnd::Restart || r.end == FlightEnd::Quit; }

// How an outcome is named in the flight log's last line, the logbook and the summary: "short of
// runway", "low speed stall", ...
std::string_view outcomeName(Outcome outcome);

// The landing's figures as the logbook and the flight log write them, in the logbook's order:
// whole feet and ft/min, tenths of a degree for crab and pitch.
struct FigureCell {
    std::string_view name;  // "vertical_speed_fpm"
    std::string value;      // "-167"
};
std::vector<FigureCell> landingFigureCells(const FlightRecord& r);
std::vector<FigureCell> stopFigureCells(const FlightRecord& r);
// The cells as name=value pairs joined by commas: "vertical_speed_fpm=-167,ias_kt=144,...".
std::string figurePairs(const std::vector<FigureCell>& cells);

// A figure with `decimals` decimals, never "-0".
std::string fixedFigure(double value, int decimals);

// Whole feet without their sign, and the word for the side they lie on: "12 ft past",
// "30 ft short of" (the words as given, `positive` for 0).
std::string signedFeet(float feet, const char* positive, const char* negative);
// IAS against V AT with its sign: "+3", "+0", "-2".
std::string speedMargin(int knots);

// "10:24", "1:02:03".
std::string flightTime(int seconds);
// The same as a length of time that no one reads as a time of day: "10 min 24 s", "1 h 2 min 3 s".
std::string flightDuration(int seconds);

// The landing's figures as the summary gives them, a few lines each indented by two spaces and
// ended by a line feed: "  touchdown 167 ft/min, 144 kt (V AT +3), crab 0.4 right\n...".
std::string touchdownLines(const FlightRecord& r);

// The few lines (each ending in a line feed, none wider than 80 columns) that tell the pilot,
// after the terminal is given back, how flight `number` of the session went.
std::string flightSummary(int number, const FlightRecord& r);

}  // namespace trijet
