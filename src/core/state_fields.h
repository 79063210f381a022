#pragma once
// Every field of the flight state by its name, for the headless machine's `show` command.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/flight_state.h"

namespace trijet {

struct StateField {
    std::string_view name;  // as in FlightState
    std::variant<int16_t FlightState::*, float FlightState::*, double FlightState::*, std::string FlightState::*> member;
};

std::span<const StateField> stateFields();

// nullptr when FlightState has no field of that name.
const StateField* findStateField(std::string_view name);

// The field's value as `show` prints it: an integer as an integer, a float with 9 and a double
// with 17 significant digits (enough to read the same value back), a text as it stands.
std::string fieldValue(const StateField& field, const FlightState& s);

}  // namespace trijet
