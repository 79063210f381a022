/*
 * Runs the flight preparation headless: typed loads go in through a fake machine, and the checks
 * read the text screen and the flight state afterwards. One fixture serves the screen tests: it
 * sets a departure, queues the keys, calls prepareFlight and keeps console and state for
 * inspection. Running out of polls throws QuitProgram, which freezes the screen at the prompt then
 * waiting. The reference speeds are also tested alone, on a state that holds nothing but a gross
 * mass.
 */
#include "cycle/preparation.h"

#include <gtest/gtest.h>

#include "controls/configuration.h"
#include "core/initialise.h"
#include "nav/runways.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

TEST(TakeOffSpeeds, AtTheLimitsOfTheMasses) {
    struct Case {
        float tons;
        int16_t v2, vr, v1;
    };
    // In these rows VR is V2 - 8 and V1 is V2 - 15 until the cap: 205 t gives 163, 155 and 148.
    const Case cases[] = {
        {130, 130, 122, 115},  // no payload, 15 t of fuel
        {205, 163, 155, 148},
        {250, 180, 172, 160},  // V1 held at 160, not 165
        {207, 164, 156, 149},
    };
    for (const Case& c : cases) {
        FlightState s{};
        s.grossMass = c.tons * 1000.0f;
        updateReferenceSpeeds(s);
        EXPECT_EQ(s.speedV2, c.v2) << c.tons;
        EXPECT_EQ(s.speedVR, c.vr) << c.tons;
        EXPECT_EQ(s.speedV1, c.v1) << c.tons;
    }
}

// The preparation of a departure with the given keys typed, one per poll; it stops in the wait
// for a key unless the keys go on past it.
struct Preparation {
    // The console must stay declared before the fake machine, which is built from it; members are
    // constructed in declaration order.
    Console con;
    FakeMachine m{con};
    FlightState s{};
    bool finished = false;

    Preparation(int departure, const std::string& keys) {
        initialiseConstants(s);
        s.departureChoice = static_cast<int16_t>(departure);
        setDeparture(s, con, departure);
        m.typeText(keys);
        // One poll takes one key, so the 50 spare polls let the program react to the last key
        // before the limit throws and ends the wait.
        m.pollLimit = static_cast<long>(keys.size()) + 50;
        try {
            prepareFlight(s, con);
            finished = true;
        } catch (const QuitProgram&) {
        }
    }
    std::string text(int row, int first, int last) const { return screenText(con.screen, row, first, last); }
    // As many cells from (row, column) as `expected` has characters.
    std::string cells(int row, int column, const std::string& expected) const {
        // The last column is inclusive, hence the - 1: 20 characters from column 31 end at column
        // 50.
        return text(row, column, column + static_cast<int>(expected.size()) - 1);
    }
};

void expectShows(const Preparation& p, int row, int column, const std::string& expected) {
    EXPECT_EQ(p.cells(row, column, expected), expected) << "at " << row << ", " << column;
}

TEST(PrepareFlight, WorkedExampleAmsterdam24) {
    // Amsterdam with 30 t of payload and 60 t of fuel: 115 + 30 + 60 = 205 t, and the fuel limit
    // is 250 - 115 - 30 = 105 t. No key follows the fuel, so the run stops at the closing prompt.
    Preparation p(1, "30\r60\r");
    ASSERT_FALSE(p.finished);
    const TextScreen& t = p.con.screen;

    expectShows(p, 3, 31, " Flight Preparation ");
    EXPECT_EQ(t.attributeAt(3, 31), kReverse);
    EXPECT_EQ(p.text(5, 19, 63), "\xD5" + std::string(43, '\xCD') + "\xB8");
    EXPECT_EQ(p.text(6, 19, 63), "\xB3Take Off Runway" + std::string(20, ' ') + "ASD 24 " + " \xB3");
    // The literal is split after \xB3 because E is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(p.text(7, 19, 63), "\xB3" "Empty Weight" + std::string(23, ' ') + "115 tons\xB3");
    EXPECT_EQ(p.text(8, 19, 63), "\xB3Maximum Take Off Weight" + std::string(11, ' ') + " 250 tons\xB3");
    EXPECT_EQ(p.text(9, 19, 63), "\xD4" + std::string(43, '\xCD') + "\xBE");

    expectShows(p, 11, 22, "Enter Payload (0 to 45 tons)       ? 30 ");
    expectShows(p, 12, 22, "Enter Fuel Load (15 to 105 tons)   ? 60 ");

    expectShows(p, 15, 15, "Fuel Load =  60  tons    Take Off Weight =  205  tons");
    expectShows(p, 17, 8, "V 1  =   148  knots");
    expectShows(p, 18, 8, "V R  =   155  knots");
    expectShows(p, 19, 8, "V 2  =   163  knots");
    // The four retraction speeds rise from V2 in steps of 20 knots: 163 + 20 = 183, then 203, 223
    // and 243.
    expectShows(p, 17, 38, "Flaps from 15 to 10 degrees at : 183 knots");
    expectShows(p, 18, 38, "Flaps from 10 to 5 degrees at  : 203 knots");
    expectShows(p, 19, 38, "Flaps all in at                : 223 knots");
    expectShows(p, 20, 38, "Slats all in at                : 243 knots");
    EXPECT_EQ(t.characterAt(20, 69), ':');

    // The band: rows 14 to 21 light across the whole width, empty rows too.
    for (int row = 13; row <= 22; ++row) {
        for (int column = 1; column <= 80; ++column) {
            bool inBand = row >= 14 && row <= 21;
            ASSERT_EQ(t.attributeAt(row, column), inBand ? kReverse : kNormal) << row << ", " << column;
        }
    }
    expectShows(p, 25, 1, "Press any key to continue with the take off checks.");
    EXPECT_EQ(t.attributeAt(25, 1), kNormal);

    EXPECT_EQ(p.s.payload, 30);
    EXPECT_EQ(p.s.maxFuelLoad, 105);
    EXPECT_EQ(p.s.fuelMass, 60000.0f);
    EXPECT_EQ(p.s.grossMass, 205000.0f);
    EXPECT_EQ(p.s.speedV1, 148);
    EXPECT_EQ(p.s.speedVR, 155);
    EXPECT_EQ(p.s.speedV2, 163);
}

TEST(PrepareFlight, FuelLimitAtRotterdamWithFullPayload) {
    Preparation p(3, "45\r");
    EXPECT_EQ(p.s.maxFuelLoad, 47);
    // The limit has a field of three columns, 45 to 47, so a two-digit limit leaves a blank before
    // "tons".
    expectShows(p, 12, 22, "Enter Fuel Load (15 to 47  tons)  ");
    expectShows(p, 8, 55, "207");
}

TEST(PrepareFlight, FractionalEntries) {
    Preparation p(1, "45.4\r15.5\r");
    // The payload is kept as whole tons and the fuel keeps its fraction, so the gross mass is 115
    // + 45 + 15.5 = 175.5 t, not 175.9.
    EXPECT_EQ(p.s.payload, 45);
    EXPECT_EQ(p.s.fuelMass, 15500.0f);
    EXPECT_EQ(p.s.grossMass, 175500.0f);
    expectShows(p, 15, 15, "Fuel Load =  15.5  tons    Take Off Weight =  175.5  tons");
}

TEST(PrepareFlight, RefusedLoadsAskForThePayloadAgain) {
    struct Case {
        const char* keys;
        int16_t payload;
        float fuelTons;
    };
    const Case cases[] = {
        {"46\r10\r20\r", 10, 20},        // payload above 45
        {"-1\r0\r15\r", 0, 15},          // payload below 0
        {"0\r106\r0\r105\r", 0, 105},    // fuel above the limit of 105
        {"0\r14.9\r5\r15\r", 5, 15},     // fuel below 15
        {"45\r48\r45\r47\r", 45, 47},    // Rotterdam's own limit is 207 - 45 - 115
    };
    for (const Case& c : cases) {
        // rfind with position 0 tests for a prefix; just the last case starts with "45\r", and it
        // needs departure 3 for its lower limit.
        int departure = std::string(c.keys).rfind("45\r", 0) == 0 ? 3 : 1;
        Preparation p(departure, c.keys);
        EXPECT_EQ(p.s.payload, c.payload) << c.keys;
        EXPECT_EQ(p.s.fuelMass, c.fuelTons * 1000.0f) << c.keys;
    }
}

TEST(PrepareFlight, RefusedFuelErasesTheAnswerAndTheLimit) {
    Preparation p(1, "30\r200\r");  // stops while the payload is asked again
    // The question mark goes as well as the typed number and the limit, because the dialogue is
    // back at the payload on row 11.
    EXPECT_EQ(p.text(12, 22, 61), "Enter Fuel Load (15 to     tons)  " + std::string(6, ' '));
    expectShows(p, 11, 57, "?    ");
    EXPECT_EQ(p.con.screen.cursorRow(), 11);
    EXPECT_EQ(p.con.screen.cursorColumn(), 59);
    // The limit is blanked on the screen, but its value stays in the state.
    EXPECT_EQ(p.s.maxFuelLoad, 105);
}

TEST(PrepareFlight, RefusedPayloadKeepsTheGapEmpty) {
    Preparation p(1, "50\r");
    expectShows(p, 12, 44, "     ");
    expectShows(p, 11, 57, "?    ");
    EXPECT_EQ(p.con.screen.cursorColumn(), 59);
}

TEST(PrepareFlight, ARefusedAnswerIsErasedAsWideAsItWasTyped) {
    struct Case {
        const char* keys;
        int row;  // of the refused answer
    };
    const Case cases[] = {
        {"1234\r", 11},
        {"30\r14.9\r", 12},
        {"30\r-1000.25\r", 12},
    };
    for (const Case& c : cases) {
        Preparation p(1, c.keys);  // stops while the payload is asked again
        // Row 11 keeps its question mark because the payload is asked there again; on row 12 it is
        // erased too. The longest answer, "-1000.25", fills columns 59 to 66, within the 14 cells
        // compared.
        EXPECT_EQ(p.text(c.row, 57, 70), c.row == 11 ? "?" + std::string(13, ' ') : std::string(14, ' ')) << c.keys;
    }
}

TEST(PrepareFlight, AnyKeyThenThePanel) {
    Preparation p(5, "20\r50\rx");
    EXPECT_TRUE(p.finished);
    expectShows(p, 21, 1, "DME RUNWAY: LHR 10R");
    expectShows(p, 1, 26, "IAS");
    // The x is consumed by the wait, so it cannot reach the flight as the first half of a command.
    EXPECT_FALSE(p.con.keyboard.keyboardPending());
}

}  // namespace
}  // namespace trijet
