#include "nav/weather.h"

#include "console/numeric.h"
#include "core/initialise.h"

namespace trijet {

void drawStartScenario(FlightState& s, Console& con) {
    s.failureScenario = randomInt(con.random, 19);
    // Only the upper part of the state is replaced, so the draws below do not repeat the first.
    con.random.seedRandom(timeOfDaySeconds(con));
    s.failureTime = addSat(randomInt(con.random, 19), 25);
    s.failureAltitudeLow = addSat(randomInt(con.random, 4999), 4000);
    s.failureAltitudeHigh = addSat(randomInt(con.random, 14999), 15000);
}

}  // namespace trijet
