/*
 * Cycles through start-up, departure choice and flight; the watchers get the new state before any
 * step fills it.
 */
#include "cycle/program.h"

#include "core/flight_state.h"
#include "cycle/frame.h"
#include "cycle/runway_menu.h"
#include "cycle/start_up.h"

namespace trijet {

void runProgram(Console& con, const FlightWatchers& watchers) {
    for (;;) {
        FlightState s{};
        watchers.flightStateMade(s);
        startUp(s, con);
        chooseDeparture(s, con);
        fly(s, con, watchers);
    }
}

}  // namespace trijet
