/*
 * Shows the departures and lets an arrow step down the list until S is read. The screen cursor
 * carries the choice: runwayCursor returns with it just below the chosen row, and chooseDeparture
 * works the menu number out of that row, so nothing may be printed in between.
 */
#include "cycle/runway_menu.h"

#include "console/numeric.h"
#include "cycle/preparation.h"
#include "nav/runways.h"

namespace trijet {

void runwayCursor(Console& con) {
    TextScreen& t = con.screen;
    for (;;) {
        for (int row = kFirstMenuRow; row <= kLastMenuRow; row += 2) {
            t.setCursor(row, 24);
            t.setColour(Reverse);
            t.printTextLine("-->");
            t.setColour(Normal);
            // Other keys read during the dwell are dropped, and after the last row the arrow
            // starts again at the first.
            for (int poll = 0; poll < kPollsPerMenuRow; ++poll) {
                std::string key = readKey(con);
                // Leaves before the erasing below, which keeps the arrow in place.
                if (key == "s" || key == "S") return;
            }
            t.setCursor(row, 24);
            t.printTextLine("   ");
        }
    }
}

void chooseDeparture(FlightState& s, Console& con) {
    TextScreen& t = con.screen;
    t.setColour(Normal);
    t.clearScreen();

    t.setCursor(22, 1);
    t.setColour(Reverse);
    t.printText(" S ");
    t.setColour(Normal);
    t.printText(" to select the airport.....");

    printPreparationTitle(t);

    t.setCursor(5, 29);
    t.printTextLine("Take Off Runway Selection");

    int row = kFirstMenuRow;
    for (const DepartureEntry& departure : departureTable) {
        t.setCursor(row, 30);
        t.printTextLine(departure.menuLine);
        row += 2;
    }

    runwayCursor(con);

    // The arrow's line end leaves the cursor one row below it: row 10 gives 1, ... row 20 gives 6.
    s.departureChoice = roundToInt16(t.cursorRow() * 0.5f - 4.5f);
    if (setDeparture(s, con, s.departureChoice)) prepareFlight(s, con);
}

}  // namespace trijet
