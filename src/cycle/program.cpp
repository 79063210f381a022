#include "cycle/program.h"

#include "core/flight_state.h"
#include "cycle/frame.h"
#include "cycle/runway_menu.h"
#include "cycle/start_up.h"

namespace trijet {

void runProgram(Console& con) {
    for (;;) {
        FlightState s{};
        if (con.machine) con.machine->flightStateMade(s);
        startUp(s, con);
        chooseDeparture(s, con);
        fly(s, con);
    }
}

}  // namespace trijet
