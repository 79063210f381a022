/*
 * Puts up the title, then prepares the flight state and the random numbers for a new program
 * start.
 */
#include "cycle/start_up.h"

#include "console/glyphs.h"
#include "core/initialise.h"
#include "cycle/title_logo.h"
#include "nav/weather.h"

namespace trijet {
namespace {

void showTitle(Console& con) {
    TextScreen& t = con.screen;
    t.setColour(Reverse);
    t.clearScreen();
    // Only the characters: the cells keep the light attribute of the cleared screen.
    for (const LogoPair& pair : titleLogo) t.writeScreenByte(pair.offset, pair.character);
    t.setCursor(23, 2);
    t.printText(creditLine1);
    t.setCursor(24, 26);
    t.printText(creditLine2);
    t.setColour(Normal);
}

}  // namespace

// Four bars and 48 blanks make a row 52 columns wide.
std::string panelFrameRow() {
    std::string row;
    row += kDoubleVertical;
    row.append(11, ' ');
    row += kDoubleVertical;
    row.append(22, ' ');
    row += kDoubleVertical;
    row.append(15, ' ');
    row += kDoubleVertical;
    return row;
}

void startUp(FlightState& s, Console& con) {
    s.panelFrameRow = panelFrameRow();
    showTitle(con);
    longPause(con);
    // Seeding has to precede drawStartScenario, so that random draws made there follow the clock
    // instead of the generator's previous state.
    con.random.seedRandom(timeOfDaySeconds(con));
    drawStartScenario(s, con);
    initialiseConstants(s);
}

}  // namespace trijet
