/*
 * Gathers the flights of a session as they end and tells them as text, with grades and findings. A
 * start sets the flight's number and its touchdown count; its end or a quit then makes a record
 * from these, and both go through one private step that drops restarts on the ground, writes the
 * logbook and stores the rest for the summary. The line that suggests flying a recording again
 * shares none of this state and works from the debriefs it is given.
 */
#include "records/session_flights.h"

#include <utility>

#include "records/logbook.h"

namespace trijet {
namespace {

constexpr std::size_t kWidth = 80;

// `text` in lines of at most 80 columns, broken at blanks, the first after `first` and the rest
// after `rest` (each line ends in a line feed).
std::string wrapped(std::string_view first, std::string_view rest, std::string_view text) {
    std::string out;
    std::string line(first);
    // True while the line holds just its indent, so that a word too long for any line is put there
    // whole instead of leaving an indent alone on a line.
    bool empty = true;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        // The indent counts towards the 80: at 75 columns a word of 4 letters still fits with its
        // blank, one of 5 starts a new line.
        if (!empty && line.size() + 1 + word.size() > kWidth) {
            out.append(line).append("\n");
            line = rest;
            empty = true;
        }
        if (!empty) line += ' ';
        line += word;
        empty = false;
    }
    return out.append(line).append("\n");
}

std::string findingLines(const Finding& f) {
    return wrapped("  ", "      ", findingHeadline(f)) + wrapped("    instead, ", "      ", f.handbook);
}

// The flight's summary with its grade at the end of the first line, and the findings after it.
std::string gradedSummary(int number, const FlightRecord& record, const std::vector<Debrief>& debriefs) {
    std::string text = flightSummary(number, record);
    if (debriefs.empty()) return text;
    const Debrief& graded = debriefs.back();
    // The summary must hold a line feed, since inserting at npos would throw.
    const std::size_t end = text.find('\n');
    text.insert(end, std::string(", grade ").append(1, graded.grade));
    if (debriefs.size() > 1) {
        text.append("  (the last of ").append(std::to_string(debriefs.size())).append(" landings graded)\n");
    }
    if (graded.findings.empty()) text += kNoFindingsLine;
    for (const Finding& f : graded.findings) text += findingLines(f);
    return text;
}

}  // namespace

SessionFlights::SessionFlights(std::string logbookPath, std::function<std::time_t()> now)
    : logbookPath_(std::move(logbookPath)), now_(std::move(now)) {}

void SessionFlights::flightStarted(const FlightState& s) {
    // Restarts on the ground use up a number too: if the first start is one, the flight after it
    // is told as number 2.
    ++started_;
    inFlight_ = true;
    touchdownsBefore_ = s.touchdownCount;
}

void SessionFlights::flightEnded(const FlightState& s, std::optional<Outcome> outcome, std::vector<Debrief> debriefs) {
    ended(flightRecordOf(s, outcome, false, touchdownsBefore_), std::move(debriefs));
}

void SessionFlights::programQuit(const FlightState& s, std::vector<Debrief> debriefs) {
    // A flight already ended has cleared inFlight_, so a quit after it adds no second record.
    if (inFlight_) ended(flightRecordOf(s, std::nullopt, true, touchdownsBefore_), std::move(debriefs));
}

void SessionFlights::ended(FlightRecord record, std::vector<Debrief> debriefs) {
    inFlight_ = false;
    // A wind redraw is a restart on the ground: nothing to tell, nothing to log.
    if (!record.leftGround && cutShort(record)) {
        ++groundRestarts_;
        return;
    }
    const std::string grade = debriefs.empty() ? "" : std::string(1, debriefs.back().grade);
    // Once problem_ holds a message no further flight is written, and that first message stays;
    // the flights are still kept for the summary. The record is copied here and the grade read
    // above because the next line moves both sources away.
    if (!logbookPath_.empty() && problem_.empty()) problem_ = appendToLogbook(logbookPath_, {logbookTime(now_()), record, grade});
    flights_.push_back({started_, std::move(record), std::move(debriefs)});
}

std::string SessionFlights::summary() const {
    std::string text;
    for (const Told& f : flights_) text += gradedSummary(f.number, f.record, f.debriefs);
    // A session of nothing but ground restarts gives an empty summary.
    if (groundRestarts_ > 0 && !text.empty()) {
        text.append("(and ").append(std::to_string(groundRestarts_)).append(groundRestarts_ == 1 ? " flight" : " flights");
        text.append(" restarted before leaving the ground)\n");
    }
    return text;
}

}  // namespace trijet

namespace trijet {

std::string flyAgainLine(const std::vector<Debrief>& recording, std::string_view replay) {
    // The costliest, the first of equals; counted as n counts from the recording's start.
    const Finding* costliest = nullptr;
    int presses = 0;
    int count = 0;
    for (const Debrief& d : recording) {
        for (const Finding& f : d.findings) {
            ++count;
            // Weights 3, 5, 5 pick the second finding, as an equal weight does not replace it, and
            // the line ends in "then n twice".
            if (costliest == nullptr || f.weight > costliest->weight) {
                costliest = &f;
                presses = count;
            }
        }
    }
    if (costliest == nullptr) return "";
    std::string text = "Fly it again from frame ";
    text.append(std::to_string(costliest->frame)).append(": ");
    text.append(replay).append(", then n");
    if (presses == 2) text += " twice";
    if (presses > 2) text.append(" ").append(std::to_string(presses)).append(" times");
    return text.append("\n");
}

}  // namespace trijet
