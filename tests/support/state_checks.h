#pragma once
// What must hold of the flight state after any frame, whatever the pilot typed: every real
// finite, and the 16-bit counters within their ranges rather than wrapped round.
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "core/flight_state.h"
#include "core/state_fields.h"

namespace trijet::test_support {

// The first field that is not finite, by name and value; nullopt when all are.
inline std::optional<std::string> nonFiniteField(const FlightState& s) {
    for (const StateField& field : stateFields()) {
        bool finite = true;
        if (auto m = std::get_if<float FlightState::*>(&field.member)) finite = std::isfinite(s.**m);
        if (auto m = std::get_if<double FlightState::*>(&field.member)) finite = std::isfinite(s.**m);
        if (!finite) return std::string(field.name) + "=" + fieldValue(field, s);
    }
    return std::nullopt;
}

// The frame counter, the clock and the engine temperature within the ranges that saturating
// arithmetic keeps them in (a wrapped counter goes negative); nullopt when all hold.
inline std::optional<std::string> brokenCounter(const FlightState& s) {
    auto show = [](const char* name, int value) { return std::string(name) + "=" + std::to_string(value); };
    if (s.elapsedFrames < 1) return show("elapsedFrames", s.elapsedFrames);
    if (s.clockSeconds < 0 || s.clockSeconds > 59) return show("clockSeconds", s.clockSeconds);
    if (s.clockMinutes < 0 || s.clockMinutes > 59) return show("clockMinutes", s.clockMinutes);
    if (s.clockHours < 0) return show("clockHours", s.clockHours);
    if (s.exhaustTemp < 0 || s.exhaustTemp > 600) return show("exhaustTemp", s.exhaustTemp);
    // Both take the same changes from 0, and only the temperature is held at 600.
    if (s.overheatTotal < s.exhaustTemp) return show("overheatTotal", s.overheatTotal);
    if (s.framePhase < 0 || s.framePhase > 6) return show("framePhase", s.framePhase);
    return std::nullopt;
}

// Both checks; nullopt when the state is sound.
inline std::optional<std::string> flightStateFault(const FlightState& s) {
    if (auto field = nonFiniteField(s)) return "not finite: " + *field;
    if (auto counter = brokenCounter(s)) return "out of range: " + *counter;
    return std::nullopt;
}

}  // namespace trijet::test_support
