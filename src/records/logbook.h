#pragma once
// The pilot's logbook: one CSV line per flight flown in the terminal, kept in the user's data
// folder from one run to the next. A line goes to the file with one write in append mode, so two
// programs ending at once never mix their lines; a line this version cannot read (an older one,
// a hand edit) stays in the file and is skipped with a warning.
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/flight_record.h"

namespace trijet {

struct LogbookEntry {
    std::string when;  // local time, "2026-12-16 18:56"
    FlightRecord flight;
    std::string grade;  // the debrief's, "A" to "F"; "" for none (an older line, a flight not graded)
};

// The column names, one line (no line end); the grade last, so that a line without it (an older
// version's) still reads.
std::string_view logbookHeader();
std::string logbookLine(const LogbookEntry& e);
// nullopt for anything that is not a line of this version's logbook (the header included).
std::optional<LogbookEntry> parseLogbookLine(std::string_view line);
// "2026-12-16 18:56" in local time.
std::string logbookTime(std::time_t when);

// $XDG_DATA_HOME/trijet/logbook.csv, or ~/.local/share/trijet/logbook.csv; "" when neither
// $XDG_DATA_HOME nor $HOME names a folder. `env` reads a variable (std::getenv by default).
using Environment = std::function<const char*(const char*)>;
std::string logbookPath(const Environment& env = std::getenv);

// Appends the entry's line, creating the missing folders, and the header first when the file is
// new. Returns "" or the one line that says why it could not.
std::string appendToLogbook(const std::string& path, const LogbookEntry& e);

struct LogbookContents {
    std::vector<LogbookEntry> entries;
    std::vector<std::string> warnings;  // one per skipped line, naming it
};
LogbookContents readLogbook(std::istream& in, std::string_view name);

// Whether `a` is a better landing than `b`: the softer touchdown (by bands of 50 ft/min, finer
// than a pilot can fly), then the nearer the touchdown point.
bool betterLanding(const FlightRecord& a, const FlightRecord& b);
// The same, the better grade first (one without a grade after every grade).
bool betterLanding(const LogbookEntry& a, const LogbookEntry& b);

// The table of `trijet --logbook`: every flight, then the best safe landing on each runway, by grade.
void printLogbook(std::ostream& out, const std::vector<LogbookEntry>& entries);

// `trijet --logbook`: the file at `path` as that table, a warning on `err` for each line skipped.
// Returns the exit status: 0, or 2 when the file exists but cannot be read.
int printLogbookFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace trijet
