/*
 * Turns a scanned key pair into changes of the flight state. handleSpecialPairs looks at the raw
 * scan codes and can end the frame or hold time. handleCommands reads the decoded masks: it
 * derives a signed step from the arrows and the space bar, moves bank, steering, thrust and pitch
 * by it, and applies their limits. The Down and Up commands come last and switch the controls that
 * have fixed settings, updating the panel text beside the state where there is some.
 */
#include "controls/commands.h"

#include <string_view>

#include "console/formats.h"
#include "console/pc_keys.h"
#include "core/command_keys.h"

namespace trijet {
namespace {

constexpr int16_t kFastDelay = 950;
constexpr int16_t kNormalDelay = 1900;
constexpr float kBankLimit = 25.0f;
constexpr float kSteeringLimit = 6.0f;
constexpr float kPitchLimitOnGround = 14.0f;
constexpr int16_t kRotationSpeed = 80;  // kt: the nose comes up only above it
constexpr float kFuelReserve = 15000.0f;
constexpr float kFuelDump = 5000.0f;
constexpr int16_t kAirbrakeDrag = 50;


// Time stands still until Enter; whatever else is typed meanwhile is thrown away.
void hold(Console& con) {
    TextScreen& t = con.screen;
    clearStatusLine(con);
    t.setColour(Reverse);
    t.printAt(25, 2, "COMPUTER HOLD EFFECTIVE - <ENTER> TO REGAIN CONTROL.");
    t.setColour(Normal);
    // The loop runs inside the frame, so nothing after the call happens until Enter is read.
    for (;;) {
        waitForKey(con);
        if (readKey(con) == "\r") break;
    }
    clearStatusLine(con);
}

// Over the radio map: the frame of marks in which the glide-path cross moves.
void drawIlsBox(TextScreen& t) {
    // The box covers columns 42 to 58; its middle, column 50, is where removeIlsBox puts the
    // centre mark back.
    for (int row = 17; row <= 24; ++row) {
        t.setCursor(row, 42);
        t.printSpaces(17);
    }
    t.setCursor(17, 48);
    t.printText(arrowDown);
    t.printSpaces(3);
    t.printText(arrowDown);
    for (int row : {18, 21}) {
        t.printAt(row, 42, arrowRight);
        t.printAt(row, 58, arrowLeft);
    }
    t.setCursor(22, 48);
    t.printText(arrowUp);
    t.printSpaces(3);
    t.printText(arrowUp);
    t.setCursor(24, 42);
    t.printSpaces(17);
    t.printAt(24, 49, "ILS");
}

// The radio map comes back with its centre mark; one column wider than the box.
void removeIlsBox(TextScreen& t) {
    for (int row = 17; row <= 24; ++row) {
        t.setCursor(row, 42);
        t.printSpaces(18);
    }
    t.printAt(20, 50, "+");
}

// Shared by both directions: Down passes 0 and Up passes 1. An engine whose digit is not pressed
// keeps its state.
void setEngine(FlightState& s, int16_t running) {
    if (pressed(s, digitKey(1))) s.engine1Running = running;
    if (pressed(s, digitKey(2))) s.engine2Running = running;
    if (pressed(s, digitKey(3))) s.engine3Running = running;
}

void commandsDown(FlightState& s, TextScreen& t) {
    if (pressed(s, kAirBrakesKey)) {
        t.printAt(12, 78, "ON ");
        s.airbrakeDrag = kAirbrakeDrag;
    }
    // Each flap setting lowers the speed limit by 10: at setting 3 the airspeed must be below 240
    // for the next step. The slats must be out at least one step first.
    if (pressed(s, kFlapsKey) && 270 - 10 * s.flapSetting > s.indicatedAirspeed && s.slatSetting >= 1) {
        if (s.flapSetting < 7) ++s.flapSetting;
    }
    if (pressed(s, kGearKey)) s.gearLever = 1;
    // The mode test keeps a repeated command from blanking the map area again when the box is
    // already gone.
    if (pressed(s, kIlsKey) && s.ilsMode == 1) {
        s.ilsMode = 0;
        removeIlsBox(t);
    }
    // Fuel and gross mass drop together, because the reference speeds are worked out from the
    // gross mass. The test is strict, so more than 10000 remains after a dump.
    if (pressed(s, kFuelDumpKey) && s.fuelMass > kFuelReserve) {
        s.fuelMass -= kFuelDump;
        s.grossMass -= kFuelDump;
    }
    // Reverse is held as a negative N1 setting. The factor 0.5 matters to handleCommands as well:
    // its idle floor applies at factor 1, and would otherwise lift the negative setting back to
    // forward idle on the next call.
    if (pressed(s, kReverseKey) && s.altitudeFt == 0.0f) {
        s.n1Setting = -FlightState::idleN1;
        s.reverseFactor = 0.5f;
        t.setColour(BlinkingReverse);
        t.printAt(12, 57, " REVERSE ");
        t.setColour(Normal);
        s.reverseSelected = 1;
    }
    if (pressed(s, kSlatsKey) && s.slatSetting < 2) ++s.slatSetting;
    if (pressed(s, kWheelBrakesKey)) {
        t.printAt(10, 78, "ON ");
        s.wheelBrakes = 1;
    }
    setEngine(s, 0);
}

void commandsUp(FlightState& s, TextScreen& t) {
    if (pressed(s, kAirBrakesKey)) {
        t.printAt(12, 78, "OFF");
        s.airbrakeDrag = 0;
    }
    // Bringing flaps in has no speed condition, unlike taking them out.
    if (pressed(s, kFlapsKey) && s.flapSetting > 0) --s.flapSetting;
    if (pressed(s, kGearKey)) s.gearLever = 0;
    if (pressed(s, kIlsKey)) {
        s.ilsMode = 1;
        drawIlsBox(t);
    }
    // Factor 1 brings the idle floor back. Without reverse selected, the same command simply cuts
    // the thrust setting to idle.
    if (pressed(s, kReverseKey)) {
        t.setCursor(12, 57);
        t.printSpaces(9);
        s.n1Setting = FlightState::idleN1;
        s.reverseFactor = 1.0f;
        s.reverseSelected = 0;
    }
    if (pressed(s, kSlatsKey) && s.slatSetting > 0) --s.slatSetting;
    if (pressed(s, kWheelBrakesKey)) {
        t.printAt(10, 78, "OFF");
        s.wheelBrakes = 0;
    }
    setEngine(s, 1);
}

}  // namespace

SpecialPair handleSpecialPairs(FlightState& s, Console& con) {
    // Q restarts whatever the second key is, and returns before the other pairs are looked at.
    if (s.keyScan1 == kScanQ) {
        con.keyboard.flushKeyboard();
        return SpecialPair::Restart;
    }
    TextScreen& t = con.screen;
    if (s.keyScan1 == kScanZ && s.keyScan2 == kKeyUp.scanCode) {
        s.frameDelay = kFastDelay;
        t.setColour(Normal);
        t.printAt(1, 16, "F");
    }
    if (s.keyScan1 == kScanZ && s.keyScan2 == kKeyDown.scanCode) {
        s.frameDelay = kNormalDelay;
        t.setColour(Normal);
        t.printAt(1, 16, " ");
    }
    // When the hold ends, GoOn lets the rest of this frame run.
    if (s.keyScan1 == kScanC && s.keyScan2 == kKeyDown.scanCode) hold(con);
    return SpecialPair::GoOn;
}

void handleCommands(FlightState& s, TextScreen& t) {
    // The ON and OFF texts of the Down and Up commands print in whatever colour is current, so it
    // is set here.
    t.setColour(Normal);

    int16_t rollStep = 5;
    int16_t pitchStep = 5;
    // The comparison detects the space bar as long as the other masks in arrowKeys add up to less
    // than its own. Subtracting it leaves the arrows alone for the tests below.
    if (s.arrowKeys >= kSpaceBarKey.mask) {
        rollStep = pitchStep = 1;
        s.arrowKeys = static_cast<int16_t>(s.arrowKeys - kSpaceBarKey.mask);
    }

    // Left gives -5, Right 5 and neither 0, so a bank or steering key without a sideways arrow
    // changes nothing.
    if (pressed(s, kLeftKey)) {
        rollStep = static_cast<int16_t>(-rollStep);
    } else if (!pressed(s, kRightKey)) {
        rollStep = 0;
    }

    // The standing limits hold whether or not a command was given.
    if (pressed(s, kBankKey)) s.bankAngle += static_cast<float>(rollStep);
    if (s.bankAngle > kBankLimit) s.bankAngle = kBankLimit;
    if (s.bankAngle < -kBankLimit) s.bankAngle = -kBankLimit;
    // On the ground the wings are level, whatever was commanded above.
    if (s.altitudeFt == 0.0f) s.bankAngle = 0.0f;

    // A step of 5 steers 0.5 degrees, or 0.1 with the space bar.
    if (pressed(s, kNosewheelKey)) s.steering += 0.1f * static_cast<float>(rollStep);
    if (s.steering > kSteeringLimit) s.steering = kSteeringLimit;
    if (s.steering < -kSteeringLimit) s.steering = -kSteeringLimit;

    if (pressed(s, kDownKey)) {
        pitchStep = static_cast<int16_t>(-pitchStep);
    } else if (!pressed(s, kUpKey)) {
        pitchStep = 0;
    }

    // A step of 5 changes N1 by 10, or by 2 with the space bar.
    if (pressed(s, kThrustKey)) s.n1Setting = static_cast<int16_t>(s.n1Setting + 2 * pitchStep);
    // The idle floor holds in forward thrust. In reverse the setting may be negative, and the last
    // branch bounds it at -maxN1.
    if (s.reverseFactor == 1.0f && s.n1Setting < FlightState::idleN1) {
        s.n1Setting = FlightState::idleN1;
    } else if (s.n1Setting > FlightState::maxN1) {
        s.n1Setting = FlightState::maxN1;
    } else if (s.n1Setting < -FlightState::maxN1) {
        s.n1Setting = -FlightState::maxN1;
    }

    // A step of 5 gives 2.5 degrees. On the ground, a speed below 80 puts the nose down; at
    // exactly 80 the key has no effect but an existing pitch stays, within 0 to 14.
    if (s.indicatedAirspeed > kRotationSpeed && pressed(s, kPitchKey)) {
        s.pitchAngle += 0.5f * static_cast<float>(pitchStep);
    }
    if (s.altitudeFt == 0.0f) {
        if (s.indicatedAirspeed < kRotationSpeed || s.pitchAngle < 0.0f) {
            s.pitchAngle = 0.0f;
        } else if (s.pitchAngle > kPitchLimitOnGround) {
            s.pitchAngle = kPitchLimitOnGround;
        }
    }

    // The nosewheel steers only with the nose down on the ground.
    if (s.pitchAngle > 0.0f || s.altitudeFt > 0.0f) s.steering = 0.0f;

    // These run after the limits, so a newly set reverse thrust meets the limits on the next call,
    // with reverseFactor already changed.
    if (pressed(s, kDownKey)) commandsDown(s, t);
    if (pressed(s, kUpKey)) commandsUp(s, t);
}

}  // namespace trijet
