#include "cycle/program.h"

#include "core/flight_state.h"
#include "core/frame.h"
#include "core/initialise.h"

namespace trijet {
namespace {

// Until the title, the runway menu and the preparation exist: Amsterdam 24 with a fixed load.
void fixedStart(FlightState& s, Console& con) {
    con.random.seedRandom(timeOfDaySeconds(con));
    initialiseConstants(s);
    s.departureChoice = 1;
    s.maxTakeOffWeight = 250;
    s.latitude = 52.3067;
    s.longitude = 4.77728;
    s.runwayHeading = 241;
    initialiseFlight(s, con.random);
    s.payload = 30;
    s.fuelMass = 60000.0f;
    s.grossMass = 145000.0f + s.payload * 1000.0f + s.fuelMass;

    con.screen.setColour(Normal);
    con.screen.clearScreen();
    clearKeyboardBuffer(con.keyboard);
    clearStatusLine(con);
}

}  // namespace

void runProgram(Console& con) {
    for (;;) {
        FlightState s{};
        fixedStart(s, con);
        fly(s, con);
    }
}

}  // namespace trijet
