// trijet in a browser tab: the program on the browser machine, its recording and flight log kept
// in the page's memory files for the page to offer as downloads.
#include <functional>

#include "console/console.h"
#include "cycle/program.h"
#include "platform/web/browser_machine.h"
#include "records/flight_log.h"
#include "records/recording.h"

int main() {
    using namespace trijet;
    static Console con;
    static FlightLog log;
    static RecordFile record("/recording.txt");
    log.open("/flight-log.csv");
    const std::function<void()> program = [] {
        runRecorded(con, record, [] { runWithFlightLog(con, log, [] { runProgram(con); }); });
    };
    return runInBrowser(con, program);
}
