/*
 * Copies what matters of the flight state into a FlightRecord when a flight ends, and turns that
 * record into text. flightRecordOf decides how the flight ended and which figures belong to the
 * pilot. The formatting functions after it read the finished record and not the state: as named
 * cells, as name=value pairs or as the lines of the summary. Nothing is kept between calls. The
 * landing's figures are zeros until the pilot has an arrival, so flightSummary looks at
 * `touchdowns` before it prints them.
 */
#include "records/flight_record.h"

#include <cmath>

#include "console/decimal.h"
#include "console/text_limits.h"
#include "cycle/endings.h"
#include "nav/runways.h"

namespace trijet {
namespace {

// The choice counts from 1, so choice 1 reads entry 0 of the table. A choice outside the table,
// such as 0, gives "" instead of an index out of range.
std::string departureOf(const FlightState& s) {
    if (s.departureChoice < 1 || s.departureChoice > static_cast<int>(departureTable.size())) return "";
    const auto& departure = departureTable[static_cast<std::size_t>(s.departureChoice - 1)];
    return std::string(trimmed(runwayNameIn(runwayRecordFor(departure.runwayBit))));
}

}  // namespace

// "-0" would read as a sign of something that is not there.
std::string fixedFigure(double value, int decimals) {
    // A small negative value keeps its minus sign when it rounds to zero: -0.3 with no decimals
    // comes as "-0" and leaves as "0". The two forms tested are those of zero and one decimal.
    const std::string text = fixedDecimal(value, decimals);
    const std::string_view shown = text;
    return shown == "-0" || shown == "-0.0" ? std::string(shown.substr(1)) : std::string(shown);
}

std::string signedFeet(float feet, const char* positive, const char* negative) {
    // The words carry the sign, so the number is printed without it. The side is chosen before
    // rounding: -0.4 gives "0" with the negative words.
    return fixedFigure(std::fabs(feet), 0).append(feet >= 0 ? positive : negative);
}

std::string speedMargin(int knots) {
    // One '+' or an empty string to start with; std::to_string brings the minus itself. 3 gives
    // "+3", 0 gives "+0" and -2 gives "-2".
    std::string text(knots >= 0 ? 1 : 0, '+');
    return text.append(std::to_string(knots));
}

// The names are views of string literals, so the cells may outlive the record they were made from.
std::vector<FigureCell> landingFigureCells(const FlightRecord& r) {
    return {
        {"vertical_speed_fpm", fixedFigure(r.verticalSpeed, 0)},
        {"ias_kt", std::to_string(r.ias)},
        {"ias_over_vat_kt", std::to_string(r.iasOverVat)},
        {"past_start_ft", fixedFigure(r.pastStart, 0)},
        {"past_touchdown_point_ft", fixedFigure(r.pastPoint, 0)},
        {"centre_offset_ft", fixedFigure(r.centreOffset, 0)},
        {"crab_deg", fixedFigure(r.crab, 1)},
        {"pitch_deg", fixedFigure(r.pitch, 1)},
        {"bank_deg", fixedFigure(r.bank, 0)},
        {"gear_0up_12down", std::to_string(r.gear)},
        {"flaps_deg", std::to_string(r.flaps)},
    };
}

std::vector<FigureCell> stopFigureCells(const FlightRecord& r) {
    // `stopped` is not looked at here: the caller must, since both figures are plain zeros without
    // a stop.
    return {{"distance_used_ft", fixedFigure(r.distanceUsed, 0)}, {"runway_left_ft", fixedFigure(r.runwayLeft, 0)}};
}

std::string figurePairs(const std::vector<FigureCell>& cells) {
    std::string text;
    for (const FigureCell& c : cells) {
        // The comma goes before each pair but the first, so an empty list gives "" and no comma
        // trails.
        if (!text.empty()) text += ',';
        text.append(c.name).append("=").append(c.value);
    }
    return text;
}

std::string_view outcomeName(Outcome outcome) {
    // There is no default case, so that a compiler can warn when an outcome is added without a
    // name. A value outside the list falls through to "ended".
    switch (outcome) {
        case Outcome::LowSpeedStall: return "low speed stall";
        case Outcome::HighSpeedStall: return "high speed stall";
        case Outcome::ShortOfRunway: return "short of runway";
        case Outcome::CrashLanding: return "crash landing";
        case Outcome::HeavyLanding: return "heavy landing";
        case Outcome::SlidOffRunway: return "slid off runway";
        case Outcome::OverranRunway: return "overran runway";
        case Outcome::WheelsUp: return "wheels up";
        case Outcome::GroundImpact: return "ground impact";
    }
    return "ended";
}

// An outcome wins over everything else; then a stop after the pilot's own arrival makes a landing;
// whatever is left was cut short.
FlightRecord flightRecordOf(const FlightState& s, std::optional<Outcome> outcome, bool quit, int touchdownsBefore) {
    FlightRecord r;
    r.departure = departureOf(s);
    r.runway = trimmed(runwayName(s));
    // With two arrivals before the take-over, a count of 3 gives one touchdown of the pilot's own;
    // a count still at 2 gives none.
    const bool own = s.touchdownCount > touchdownsBefore;
    r.touchdowns = own ? s.touchdownCount - touchdownsBefore : 0;
    r.leftGround = s.touchdownCount > 0 || s.altitudeFt > 0.0f;
    // The count stays up after a touch-and-go, so the altitude must be 0 as well to tell that the
    // aircraft is on the ground now.
    const bool afterArrival = s.touchdownCount > 0 && s.altitudeFt == 0.0f;
    if (outcome) {
        r.end = FlightEnd::Verdict;
        r.ending = outcomeName(*outcome);
        r.verdict = verdictText(*outcome);
    } else if (afterArrival && own && s.rollStopped != 0) {
        // Still rolling is not enough: a flight quit before the roll has stopped goes to the next
        // branch and ends as "quit on the runway".
        r.end = FlightEnd::Landed;
        r.ending = "landed";
    } else {
        r.end = quit ? FlightEnd::Quit : FlightEnd::Restart;
        r.ending = quit ? "quit" : "restart";
        // `own` is not asked here, so a flight cut short on the ground after an arrival of the
        // recording is on the runway too.
        r.onRunway = afterArrival;
        if (r.onRunway) r.ending += " on the runway";
    }
    r.seconds = s.elapsedFrames;
    // Leaves the figures at their defaults, so that the landing of a recording is not shown as the
    // pilot's.
    if (!own) return r;
    r.verticalSpeed = s.touchdownVerticalSpeed;
    r.ias = s.touchdownIas;
    r.iasOverVat = s.touchdownIasOverVat;
    r.pastStart = s.touchdownPastStart;
    r.pastPoint = s.touchdownPastPoint;
    r.centreOffset = s.touchdownCentreOffset;
    r.crab = s.touchdownCrab;
    r.pitch = s.touchdownPitch;
    r.bank = s.touchdownBank;
    r.gear = s.touchdownGear;
    r.flaps = s.touchdownFlaps;
    r.stopped = s.rollStopped != 0;
    r.distanceUsed = s.rollDistanceUsed;
    r.runwayLeft = s.rollRunwayLeft;
    return r;
}

std::string flightTime(int seconds) {
    // Hours lead only from 3600 s on. 3723 s gives 1, then 62 % 60 = 2 and 3723 % 60 = 3:
    // "1:02:03". 624 s gives "10:24".
    std::string text = std::to_string(seconds >= 3600 ? seconds / 3600 : seconds / 60);
    if (seconds >= 3600) text.append(1, ':').append(paddedWhole(seconds / 60 % 60, 2));
    return text.append(1, ':').append(paddedWhole(seconds % 60, 2));
}

std::string flightDuration(int seconds) {
    std::string text;
    if (seconds >= 3600) text.append(std::to_string(seconds / 3600)).append(" h ");
    // Once hours are shown the minutes are printed even when they are 0: 3600 s gives "1 h 0 min 0
    // s", while 59 s gives just "59 s".
    if (seconds >= 60) text.append(std::to_string(seconds >= 3600 ? seconds / 60 % 60 : seconds / 60)).append(" min ");
    return text.append(std::to_string(seconds >= 60 ? seconds % 60 : seconds)).append(" s");
}

std::string touchdownLines(const FlightRecord& r) {
    std::string text = r.touchdowns > 1 ? "  last touchdown " : "  touchdown ";
    text.append(fixedDecimal(std::fabs(r.verticalSpeed), 0)).append(" ft/min, ");
    text.append(std::to_string(r.ias)).append(" kt (V AT ");
    text.append(speedMargin(r.iasOverVat)).append("), ");
    // The side is told in words, so the figure loses its sign; a crab of 0 reads as right.
    text.append("crab ").append(fixedDecimal(std::fabs(r.crab), 1)).append(r.crab >= 0 ? " right\n" : " left\n");
    text.append("  ").append(signedFeet(r.pastPoint, " ft past", " ft short of")).append(" the touchdown point, ");
    text.append(signedFeet(r.centreOffset, " ft right", " ft left")).append(" of the centre line\n");
    text.append("  pitch ").append(fixedDecimal(r.pitch, 1)).append(", ");
    text.append("bank ").append(fixedDecimal(r.bank, 0)).append(", ");
    text += r.gear == FlightState::gearDown ? "gear down, " : "GEAR NOT DOWN, ";
    text.append("flaps ").append(std::to_string(r.flaps)).append("\n");
    if (r.stopped) {
        text.append("  stopped ").append(fixedDecimal(r.distanceUsed, 0)).append(" ft after the touchdown");
        text.append(", ").append(fixedDecimal(r.runwayLeft, 0)).append(" ft of runway left\n");
    }
    return text;
}

std::string flightSummary(int number, const FlightRecord& r) {
    std::string text = "Flight ";
    text.append(std::to_string(number)).append(" from ").append(r.departure);
    text.append(", ").append(flightDuration(r.seconds)).append(": ");
    if (r.end == FlightEnd::Landed) {
        text.append("landed on ").append(r.runway);
    } else if (cutShort(r)) {
        text += r.end == FlightEnd::Restart ? "restarted" : "quit";
        // onRunway is asked first, because a flight that has arrived counts as having left the
        // ground too and would otherwise read "in the air".
        text += r.onRunway ? " on the runway" : r.leftGround ? " in the air" : " on the ground";
    } else {
        text += r.ending;
        // Without a touchdown of the pilot's own, as after a stall in the air, the loaded runway
        // has no part in how the flight ended.
        if (r.touchdowns > 0) text.append(" at ").append(r.runway);
    }
    if (r.touchdowns > 1) text.append(" (").append(std::to_string(r.touchdowns)).append(" touchdowns)");
    text += '\n';
    // The verdict passes in seconds on the screen; this line is the pilot's record of it. The
    // first line keeps the logbook's word for it.
    if (r.end == FlightEnd::Verdict) text.append(r.verdict.empty() ? "  the screen said nothing: a crash" : "  the screen said: " + r.verdict).append("\n");
    if (r.touchdowns > 0) text += touchdownLines(r);
    return text;
}

}  // namespace trijet
