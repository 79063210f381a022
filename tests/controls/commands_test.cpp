/*
 * Types key pairs into the keyboard buffer and checks what they do to the FlightState and the
 * screen. press() runs one frame's command section: the scan stores the keys in the state, the
 * special pairs (time rate, restart, hold) are dealt with first, then the rest is decoded and
 * handled. The tables cover the step and limit of each control, and the later tests cover the
 * texts and the ILS box drawn on the panel. The hold test needs a FakeMachine, because there the
 * program waits for keys that arrive while it runs.
 */
#include "controls/commands.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "controls/scanner.h"
#include "core/initialise.h"
#include "support/fake_machine.h"

namespace trijet {
namespace {

using test_support::FakeMachine;
using test_support::screenText;

// Scan codes of the PC keyboard. The letters are typed with character 0, so the scan code is all
// that tells one from another.
constexpr uint8_t kA = 30, kB = 48, kC = 46, kE = 18, kF = 33, kG = 34, kI = 23, kM = 50, kN = 49, kP = 25,
                  kQ = 16, kR = 19, kS = 31, kT = 20, kZ = 44;
constexpr uint8_t kOne = 2, kTwo = 3, kThree = 4;
constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kSpace = 57;

// The keys typed at the tail, as the keyboard would, and the command section up to the
// handlers, as the frame runs it.
SpecialPair press(FlightState& s, Console& con, std::initializer_list<uint8_t> scanCodes) {
    for (uint8_t code : scanCodes) con.keyboard.appendKey(code == kSpace ? ' ' : 0, code);
    scanKeyboard(s, con.keyboard);
    SpecialPair special = handleSpecialPairs(s, con);
    // A restart leaves before the clearing, so the bytes of the buffer are still there for the
    // caller to read.
    if (special == SpecialPair::Restart) return special;
    decodeCommandKeys(s);
    // Decoding and handling work from what the scan put into the state, so the buffer can be
    // cleared before the handlers run.
    clearKeyboardBuffer(con.keyboard);
    handleCommands(s, con.screen);
    return special;
}

FlightState onTheRunway() {
    FlightState s{};
    initialiseConstants(s);
    s.fuelMass = 60000.0f;
    // The fuel cases count from this mass: 205000 less one dump of 5000 gives their 200000.
    s.grossMass = 205000.0f;
    return s;
}

// Sets height as well as speed, since speed alone does not make a flight: the case at 120 kt still
// has its pitch held at 0 as on the ground.
void airborne(FlightState& s) {
    s.altitudeFt = 3000.0f;
    s.indicatedAirspeed = 250;
}

TEST(HandleCommands, ControlsMoveByTheirStepsWithinTheirLimits) {
    struct Case {
        const char* what;
        // Changes the fresh runway state before the first key. It is a plain function pointer, so
        // the lambdas in the table cannot capture anything.
        void (*setUp)(FlightState&);
        std::initializer_list<uint8_t> keys;
        int times;
        double (*result)(const FlightState&);
        double expected;
    };
    auto bank = [](const FlightState& s) { return double(s.bankAngle); };
    auto steering = [](const FlightState& s) { return double(s.steering); };
    // In reverse one T Down takes N1 from 30 to 20, yet from -105 only to -110, the limit there.
    // In forward thrust the same key takes 30 to 25. E Down on the ground turns 80 into -25, and E
    // Up turns 80 into 25.
    auto n1 = [](const FlightState& s) { return double(s.n1Setting); };
    auto pitch = [](const FlightState& s) { return double(s.pitchAngle); };
    // Flaps need the slats out and end at setting 7, so the eighth press changes nothing. At 230
    // kt they still go from 3 to 4 but not beyond 4.
    auto flaps = [](const FlightState& s) { return double(s.flapSetting); };
    // A dump moves 5000 kg out of the fuel and the gross mass alike. With 15000 kg left a second
    // one is refused, so two presses from 20000 end where one does.
    auto fuel = [](const FlightState& s) { return double(s.fuelMass); };
    auto gross = [](const FlightState& s) { return double(s.grossMass); };
    // The factor is 1 in forward thrust and 0.5 in reverse. In the air E Down must leave both it
    // and N1 as they were.
    auto reverse = [](const FlightState& s) { return double(s.reverseFactor); };
    auto nothing = [](FlightState&) {};
    // Space makes the step finer: bank moves by 1 instead of 5, steering by 0.1 instead of 0.5,
    // pitch by 0.5 instead of 2.5. The repeated presses go one step too far to show the limit: six
    // of bank would make 30 and stop at 25, thirteen of steering would make 6.5 and stop at 6, six
    // of pitch on the ground would make 15 and stop at 14.
    const Case cases[] = {
        {"R Right Space in the air", airborne, {kR, kRight, kSpace}, 1, bank, 1},
        {"R Right in the air", airborne, {kR, kRight}, 1, bank, 5},
        {"six R Right in the air", airborne, {kR, kRight}, 6, bank, 25},
        {"six R Left in the air", airborne, {kR, kLeft}, 6, bank, -25},
        {"R Right on the ground", nothing, {kR, kRight}, 1, bank, 0},
        {"R Up is no bank", airborne, {kR, kUp}, 1, bank, 0},
        {"N Left", nothing, {kN, kLeft}, 1, steering, -0.5},
        {"thirteen N Left", nothing, {kN, kLeft}, 13, steering, -6},
        {"N Right Space", nothing, {kN, kRight, kSpace}, 1, steering, 0.1f},
        {"N Left with the nose up", [](FlightState& s) { s.indicatedAirspeed = 100; s.pitchAngle = 2.5f; },
         {kN, kLeft}, 1, steering, 0},
        {"N Left in the air", airborne, {kN, kLeft}, 1, steering, 0},
        {"T Down at 30", [](FlightState& s) { s.n1Setting = 30; }, {kT, kDown}, 1, n1, 25},
        {"T Down at 30 in reverse", [](FlightState& s) { s.n1Setting = 30; s.reverseFactor = 0.5f; },
         {kT, kDown}, 1, n1, 20},
        {"T Up Space at idle", nothing, {kT, kUp, kSpace}, 1, n1, 27},
        {"T Up at 105", [](FlightState& s) { s.n1Setting = 105; }, {kT, kUp}, 1, n1, 110},
        {"T Down at -105 in reverse", [](FlightState& s) { s.n1Setting = -105; s.reverseFactor = 0.5f; },
         {kT, kDown}, 1, n1, -110},
        {"E Down in the air", [](FlightState& s) { airborne(s); s.n1Setting = 80; }, {kE, kDown}, 1, n1, 80},
        {"E Down in the air: no reverse", airborne, {kE, kDown}, 1, reverse, 1},
        {"E Down on the ground at 80", [](FlightState& s) { s.n1Setting = 80; }, {kE, kDown}, 1, n1, -25},
        {"E Down on the ground: half thrust", nothing, {kE, kDown}, 1, reverse, 0.5},
        {"E Up at 80", [](FlightState& s) { s.n1Setting = 80; }, {kE, kUp}, 1, n1, 25},
        {"P Up at 80 kt", [](FlightState& s) { s.indicatedAirspeed = 80; }, {kP, kUp}, 1, pitch, 0},
        {"P Up at 81 kt", [](FlightState& s) { s.indicatedAirspeed = 81; }, {kP, kUp}, 1, pitch, 2.5},
        {"six P Up at 81 kt", [](FlightState& s) { s.indicatedAirspeed = 81; }, {kP, kUp}, 6, pitch, 14},
        {"P Up in the air has no limit", [](FlightState& s) { airborne(s); s.pitchAngle = 20; }, {kP, kUp}, 1,
         pitch, 22.5},
        {"P Down Space in the air", [](FlightState& s) { airborne(s); s.pitchAngle = 5; }, {kP, kDown, kSpace}, 1,
         pitch, 4.5},
        {"P Down below 0 on the ground", [](FlightState& s) { s.indicatedAirspeed = 120; }, {kP, kDown}, 1, pitch,
         0},
        {"nose up, slowed below 80 kt, no key", [](FlightState& s) { s.indicatedAirspeed = 79; s.pitchAngle = 5; },
         {}, 1, pitch, 0},
        {"bank past 25 in the air, no key", [](FlightState& s) { airborne(s); s.bankAngle = -30; }, {}, 1, bank,
         -25},
        {"F Down without slats", [](FlightState& s) { s.indicatedAirspeed = 150; }, {kF, kDown}, 1, flaps, 0},
        {"eight F Down at 150 kt", [](FlightState& s) { s.indicatedAirspeed = 150; s.slatSetting = 1; },
         {kF, kDown}, 8, flaps, 7},
        {"F Down at 230 kt from 3",
         [](FlightState& s) { s.indicatedAirspeed = 230; s.slatSetting = 1; s.flapSetting = 3; }, {kF, kDown}, 1,
         flaps, 4},
        {"F Down at 230 kt from 4",
         [](FlightState& s) { s.indicatedAirspeed = 230; s.slatSetting = 1; s.flapSetting = 4; }, {kF, kDown}, 1,
         flaps, 4},
        {"F Up at 0", nothing, {kF, kUp}, 1, flaps, 0},
        {"M Down at 20000 kg", [](FlightState& s) { s.fuelMass = 20000; }, {kM, kDown}, 1, fuel, 15000},
        {"M Down at 20000 kg: gross mass", [](FlightState& s) { s.fuelMass = 20000; }, {kM, kDown}, 1, gross,
         200000},
        {"two M Down at 20000 kg", [](FlightState& s) { s.fuelMass = 20000; }, {kM, kDown}, 2, fuel, 15000},
    };
    for (const Case& c : cases) {
        Console con;
        FlightState s = onTheRunway();
        c.setUp(s);
        // Each press is a frame of its own. The cases without keys still run the handlers once,
        // because some limits act unasked: a pitch of 5 at 79 kt drops to 0, and a bank of -30
        // comes back to -25.
        for (int i = 0; i < c.times; ++i) press(s, con, c.keys);
        EXPECT_FLOAT_EQ(c.result(s), c.expected) << c.what;
    }
}

TEST(HandleCommands, SwitchesAndLeversFollowDownAndUp) {
    Console con;
    FlightState s = onTheRunway();
    struct Step {
        std::initializer_list<uint8_t> keys;
        // A member pointer names the field to check, so one table serves switches, levers and
        // brakes.
        int16_t FlightState::*field;
        int16_t expected;
    };
    // The steps share one state, so their order matters: the second S Down brings the slats to 2,
    // the third finds them at the end, and S Up then gives 1. The pair {kUp, kTwo} shows that the
    // arrow may also come first.
    const Step steps[] = {
        {{kOne, kUp}, &FlightState::engine1Running, 1},   {{kUp, kTwo}, &FlightState::engine2Running, 1},
        {{kThree, kUp}, &FlightState::engine3Running, 1}, {{kTwo, kDown}, &FlightState::engine2Running, 0},
        {{kS, kDown}, &FlightState::slatSetting, 1},      {{kS, kDown}, &FlightState::slatSetting, 2},
        {{kS, kDown}, &FlightState::slatSetting, 2},      {{kS, kUp}, &FlightState::slatSetting, 1},
        {{kG, kUp}, &FlightState::gearLever, 0},          {{kG, kDown}, &FlightState::gearLever, 1},
        {{kA, kDown}, &FlightState::airbrakeDrag, 50},    {{kA, kUp}, &FlightState::airbrakeDrag, 0},
        {{kB, kDown}, &FlightState::wheelBrakes, 1},      {{kB, kUp}, &FlightState::wheelBrakes, 0},
        {{kI, kUp}, &FlightState::ilsMode, 1},            {{kI, kDown}, &FlightState::ilsMode, 0},
    };
    for (const Step& step : steps) {
        press(s, con, step.keys);
        EXPECT_EQ(s.*step.field, step.expected) << int(*step.keys.begin()) << " " << int(*(step.keys.begin() + 1));
    }
}

TEST(HandleCommands, WritesTheBrakeAndReverseTexts) {
    Console con;
    FlightState s = onTheRunway();
    press(s, con, {kB, kDown});
    press(s, con, {kA, kDown});
    press(s, con, {kE, kDown});
    // The blank after "ON" covers the last letter of an "OFF" that stood there.
    EXPECT_EQ(screenText(con.screen, 10, 78, 80), "ON ");
    EXPECT_EQ(screenText(con.screen, 12, 78, 80), "ON ");
    EXPECT_EQ(screenText(con.screen, 12, 57, 65), " REVERSE ");
    for (int column = 57; column <= 65; ++column) EXPECT_EQ(con.screen.attributeAt(12, column), kBlinkingReverse);
    // Blinking reverse is for the word alone; if the colour stayed in force, whatever is printed
    // next would blink too.
    EXPECT_EQ(con.screen.colour(), kNormal);
    EXPECT_EQ(s.reverseSelected, 1);

    press(s, con, {kE, kUp});
    press(s, con, {kA, kUp});
    press(s, con, {kB, kUp});
    EXPECT_EQ(screenText(con.screen, 10, 78, 80), "OFF");
    EXPECT_EQ(screenText(con.screen, 12, 78, 80), "OFF");
    EXPECT_EQ(screenText(con.screen, 12, 57, 65), std::string(9, ' '));
    // The blanks must be written in the normal colour, or the empty cells would go on showing a
    // blinking band.
    EXPECT_EQ(con.screen.attributeAt(12, 57), kNormal);
    EXPECT_EQ(s.reverseSelected, 0);
    EXPECT_EQ(s.reverseFactor, 1.0f);
}

TEST(HandleCommands, IlsBoxIsDrawnOverTheMapAndRemovedOneColumnWider) {
    Console con;
    FlightState s = onTheRunway();
    TextScreen& t = con.screen;
    // Dots in columns 41 to 59 stand for the map, so each cell that the box or its removal writes
    // can be told from those left alone.
    for (int row = 17; row <= 24; ++row) {
        t.setCursor(row, 41);
        t.printText(std::string(19, '.'));
    }
    const TextScreen before = t;
    press(s, con, {kI, kDown});  // already off: nothing changes
    EXPECT_EQ(t.cells(), before.cells());

    press(s, con, {kI, kUp});
    const std::string blank(17, ' ');
    // Characters 24 to 27 are arrows in the PC character set: up, down, right and left.
    const std::string expected[] = {
        "      \x19   \x19      ",  // 17
        "\x1A               \x1B",  // 18
        blank,                   // 19
        blank,                   // 20
        "\x1A               \x1B",  // 21
        "      \x18   \x18      ",  // 22
        blank,                   // 23
        "       ILS       ",     // 24
    };
    for (int row = 17; row <= 24; ++row) {
        // The box is 17 columns wide, 42 to 58, so one dot survives on either side.
        EXPECT_EQ(screenText(t, row, 41, 59), "." + expected[row - 17] + ".") << row;
    }
    // The row-17 arrows stand at columns 48 and 52, those of row 22 the same.
    EXPECT_EQ(t.characterAt(17, 48), 25);
    EXPECT_EQ(t.characterAt(22, 52), 24);

    press(s, con, {kI, kDown});
    for (int row = 17; row <= 24; ++row) {
        // Removal blanks 18 cells, columns 42 to 59, so the dot on the right goes as well and the
        // one in column 41 stays.
        std::string map = "." + std::string(18, ' ');
        // Index 9 counts from column 41, which puts the '+' in column 50, the middle column of the
        // box.
        if (row == 20) map[9] = '+';
        EXPECT_EQ(screenText(t, row, 41, 59), map) << row;
    }
}

TEST(HandleSpecialPairs, TimeRateAndRestart) {
    Console con;
    FlightState s = onTheRunway();
    EXPECT_EQ(press(s, con, {kZ, kUp}), SpecialPair::GoOn);
    press(s, con, {kZ, kUp});
    // After two Z Up the delay is 950, half the 1900 that Z Down sets, so pressing the pair again
    // does not quarter it.
    EXPECT_EQ(s.frameDelay, 950);
    EXPECT_EQ(screenText(con.screen, 1, 16, 16), "F");
    press(s, con, {kZ, kDown});
    EXPECT_EQ(s.frameDelay, 1900);
    EXPECT_EQ(screenText(con.screen, 1, 16, 16), " ");

    // Q alone is no pair; with a second key it restarts, the buffer emptied but not erased.
    EXPECT_EQ(press(s, con, {kQ}), SpecialPair::GoOn);
    // The tail is the entry that Q is about to land in, as an offset from 0x400. The scan code is
    // the second byte of an entry, hence the + 1 when it is read back.
    const uint8_t qEntry = con.keyboard.tail();
    EXPECT_EQ(press(s, con, {kQ, kThree}), SpecialPair::Restart);
    EXPECT_FALSE(con.keyboard.keyboardPending());
    EXPECT_EQ(con.keyboard.readBufferByte(0x400 + qEntry + 1), kQ);
}

// Looks at the status line the first time the hold asks for a key.
class WatchingMachine : public FakeMachine {
public:
    using FakeMachine::FakeMachine;
    void waitForKey() override {
        ++keyWaits;
        // Text of 80 columns is not empty, so the copy is taken at the first wait and later waits
        // leave it alone. It has to come before the base class gets the call, while the message is
        // sure to be standing.
        if (statusWhileHeld.empty()) {
            statusWhileHeld = screenText(*screen, 25, 1, 80);
            // The message has 52 characters and starts in column 2, so it ends in column 53.
            attributeWhileHeld = screen->attributeAt(25, 53);
        }
        FakeMachine::waitForKey();
    }
    // Has to be set before the hold begins, since waitForKey reads the screen through it.
    const TextScreen* screen = nullptr;
    std::string statusWhileHeld;
    uint8_t attributeWhileHeld = 0;
    int keyWaits = 0;
};

TEST(HandleSpecialPairs, HoldWaitsForEnterAndDiscardsEveryOtherKey) {
    Console con;
    WatchingMachine m(con);
    m.screen = &con.screen;
    FlightState s = onTheRunway();
    // A known value that the T Up typed during the hold would change if the pair got through.
    s.n1Setting = 60;
    // The pair itself is still pending when the hold begins; then nothing for a while.
    for (int i = 0; i < 3; ++i) m.batches.push_back({});
    // T and Up arrive as two keystrokes, as a real pair would, and 'x' is a key with no meaning
    // here. None of them may end the hold; Enter does.
    m.typeKey({'t', kT});
    m.typeKey({0, kUp});
    m.typeKey({'x', 45});
    m.typeKey(kKeyEnter);
    m.typeKey({'t', kT});  // after the hold: left for the frame's clearing

    press(s, con, {kC, kDown});
    const std::string message = "COMPUTER HOLD EFFECTIVE - <ENTER> TO REGAIN CONTROL.";
    EXPECT_EQ(m.statusWhileHeld.substr(1, message.size()), message);
    EXPECT_EQ(m.attributeWhileHeld, kReverse);  // the message's last cell
    EXPECT_GE(m.keyWaits, 1);
    EXPECT_EQ(m.passesWaited, m.polls * kPassesPerPoll);  // no counted pause: only looks at the keyboard
    EXPECT_EQ(s.n1Setting, 60);
    EXPECT_EQ(screenText(con.screen, 25, 1, 79), std::string(79, ' '));
    // The text is gone but the reverse band stays, as the status line looks when empty.
    EXPECT_EQ(con.screen.attributeAt(25, 40), kReverse);
    EXPECT_EQ(con.screen.colour(), kNormal);
}

}  // namespace
}  // namespace trijet
