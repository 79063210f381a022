#pragma once
// The one record of the simulation. A plain struct: `FlightState s{}` is the reset (every
// field 0 or empty); the constants are compile-time members that no reset can touch.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace trijet {

struct FlightState {
    // --- Constants -------------------------------------------------------------------------
    static constexpr float ratedThrust = 234000.0f;       // N per engine at 100 % N1, sea level, Mach 0
    static constexpr float criticalMach = 0.86f;
    static constexpr int16_t wingArea = 320;               // m²
    static constexpr float referenceMass = 250000.0f;     // kg
    static constexpr float gravity = 9.81f;               // m/s²
    static constexpr int16_t v2Reference = 180;            // kt
    static constexpr int16_t vatReference = 160;           // kt
    static constexpr int16_t idleN1 = 25;                  // %
    static constexpr int16_t maxN1 = 110;                  // %
    static constexpr int16_t gearDown = 12;                // gearPosition down and locked, 12 s from up
    static constexpr int16_t liftSlope = 80;               // 0.001 per degree
    static constexpr float groundEffectHeight = 50.0f;    // ft
    static constexpr float densityHeight = 20160.0f;      // m
    static constexpr float degToRad = 0.0174533f;
    static constexpr float msToKnots = 1.9417f;
    static constexpr float feetPerNm = 6078.7f;
    static constexpr float metresToDegrees = 9E-06f;
    static constexpr std::array<int16_t, 8> flapAngleTable{0, 5, 10, 15, 25, 35, 45, 55};
    static constexpr std::array<int16_t, 3> slatAngleTable{0, 16, 25};
    static constexpr float half = 0.5f;
    static constexpr float epsilon = 0.0001f;

    // Below, each section holds the fields that one step writes (others only read them);
    // core/initialise gives many of them their start values.

    // --- The flight model (step 4, core/flight_model) --------------------------------------
    // The aircraft's motion, and the forces and aerodynamic values carried to the next frame.
    float altitudeM;               // m above the ground, never negative
    float altitudeFt;              // ft; exactly 0 means on the ground
    float verticalSpeed;           // m/s, up positive
    float verticalSpeedFpm;        // ft/min
    float velocityNorth;           // m/s relative to the air
    float velocityEast;            // m/s relative to the air
    float horizontalSpeed;         // m/s
    float horizontalSpeedSquared;  // m²/s²
    float accelNorth;              // m/s²
    float accelEast;               // m/s²
    float airspeedSquared;         // m²/s²
    float trueAirspeed;            // m/s
    int16_t trueAirspeedKnots;     // kt
    int16_t indicatedAirspeed;     // kt
    float machNumber;
    float densityRatio;
    float heading;                 // degrees true, 0..360
    int16_t headingDisplay;        // degrees magnetic, 0..359
    float flightPathAngle;         // degrees
    float angleOfAttack;           // degrees
    float thrust;                  // N, negative in reverse
    float lift;                    // N
    float liftCoefficient;
    float machDrag;                // drag counts
    float groundFriction;          // N

    // --- The wind triangle (step 6, nav/wind): the motion over the ground ------------------
    float groundSpeed;             // m/s
    int16_t groundSpeedKnots;      // kt
    float groundTrack;             // degrees true
    int16_t trackDisplay;          // degrees magnetic, 0..359, the TRK readout
    float windAngle;               // radians, heading against where the wind blows to (working value)

    // --- Engines and fuel (step 3, core/engines; the commands start, stop and reverse) -----
    int16_t engine1Running;
    int16_t engine2Running;
    int16_t engine3Running;
    int16_t runningEngines;        // 0..3
    int16_t n1Setting;             // %, negative in reverse
    int16_t n1Display;             // %
    float reverseFactor;           // 1, or 0.5 in reverse
    int16_t reverseSelected;       // flag
    int16_t exhaustTemp;           // index 0..600
    int16_t overheatTotal;         // index, saturating
    float fuelFlow;                // kg/h
    float grossMass;               // kg
    float fuelMass;                // kg
    float weight;                  // N

    // --- The pilot's commands (step 19, controls/commands; K by nav/approach) --------------
    float pitchAngle;              // degrees, nose up positive
    float bankAngle;               // degrees, right wing down positive
    float steering;                // degrees, right positive
    int16_t flapSetting;           // 0..7
    int16_t slatSetting;           // 0..2
    int16_t gearLever;             // 1 = down selected
    int16_t airbrakeDrag;          // 0 or 50
    int16_t wheelBrakes;           // flag
    int16_t ilsMode;               // flag: 1 = approach mode
    int16_t decrabRequest;         // flag
    int16_t frameDelay;            // counted passes per frame

    // --- The configuration (step 14, controls/configuration) -------------------------------
    // What flaps, slats and gear make of the wing, and the reference speeds for the mass.
    int16_t configDrag;            // drag counts
    int16_t highAlphaDrag;         // 1E-12 per degree^7
    int16_t gearPosition;          // 0 up .. 12 down, also drag counts
    int16_t liftBase;              // 0.01
    int16_t liftCurvature;         // 1E-9 per degree^5
    int16_t stallAngle;            // degrees
    int16_t lastFlapSetting, lastSlatSetting;  // the settings the coefficients belong to
    int16_t speedV1, speedVR, speedV2, speedVat;  // kt
    float massRatio;               // sqrt(grossMass / referenceMass), every frame

    // --- The weather and the failure drawn for the flight (core/initialise, nav/weather) ---
    int16_t surfaceWindSpeed;      // m/s
    int16_t windDirectionBase;     // degrees
    int16_t windVeer;              // degrees
    int16_t upperWindSpeed;        // m/s
    int16_t jetStreamSpeed;        // m/s
    int16_t jetStreamDirection;    // degrees
    int16_t failureScenario;       // 1..20
    int16_t failureTime;           // frames, 26..45
    int16_t failureAltitudeLow;    // ft, 4001..9000
    int16_t failureAltitudeHigh;   // ft, 15001..30000

    // --- The wind aloft (step 9, nav/wind): the wind at the aircraft's height --------------
    int16_t windDirection;         // degrees
    float windSpeedNow;            // m/s
    int16_t windDirectionNow;      // degrees
    float magneticVariation;       // degrees west
    int16_t upperWindDirection;    // degrees, the 2000-9000 m layer (working value)
    float layerFraction;           // inside a 500 m transition band (working value)

    // --- The position (step 11, nav/position; the departure puts it on the runway) ---------
    double latitude;               // degrees north
    double longitude;              // degrees east
    float latitudeSingle;
    float longitudeSingle;

    // --- The stations tuned (step 18, nav/stations) and their records read -----------------
    std::string vor1Station, vor2Station, adfStation;  // station records
    float vor1Lat, vor1Lon, vor2Lat, vor2Lon, adfLat, adfLon;
    float vor1Variation;
    float vor2Variation;
    int16_t mapScale;              // 5 long range, 1 short range

    // --- The radios (step 12, nav/radios; the approach shares the working values) ----------
    int16_t stationBearing;        // degrees, working value of the radio instruments
    int16_t dmeDistance;           // nm
    int16_t relativeBearing;       // degrees, 0..359
    float navPointLat, navPointLon;  // the station or runway point being computed (working values)
    float navPointVariation;       // degrees, 0 for the ADF (working value)
    float northOffset, eastOffset; // nm (working values)
    float plotRadius;              // plot units (working value)
    float plotAngle;               // radians (working value)
    int16_t vor1MarkerX, vor1MarkerY, vor2MarkerX, vor2MarkerY, adfMarkerX, adfMarkerY;  // plot units, 0 = none

    // --- The runway (nav/runways: the departure's, then the one chosen in step 20) ---------
    int16_t departureChoice;       // 1..6
    int16_t maxTakeOffWeight;      // t
    std::string runwayRecord;
    int16_t runwayHeading;         // degrees
    float runwayLength;            // nm
    float runwayFarLat, runwayFarLon;
    float runwayThresholdLat, runwayThresholdLon;
    int16_t runwaySelectedOnce;    // flag: 1 once the first runway of this start was loaded

    // --- The approach and the arrival (step 13, nav/approach) ------------------------------
    float runwayDistance;          // nm, to the far point (phases 2, 5) or the touchdown point (3, 6)
    float farPointBearing;         // degrees true (working value)
    float localizerDeviation;      // degrees, positive right of the centre line
    float lateralOffset;           // degree x nm, on the ground only
    float glideAngle;              // degrees (working value)
    float glideSlopeDeviation;     // degrees, positive above the path
    int16_t heavyTouchdown;        // flag, never reset during a flight
    int16_t decisionHeight;        // ft (working value)
    int16_t overshootCount;        // never reset during a flight

    // --- The landing (step 13, nav/landing_figures): the last arrival, the stop after it ---
    int16_t touchdownCount;        // arrivals on the ground in this flight
    float touchdownVerticalSpeed;  // ft/min, negative going down
    int16_t touchdownIas;          // kt
    int16_t touchdownIasOverVat;   // kt, IAS less V AT
    float touchdownPastStart;      // ft past the runway's beginning, negative short of it
    float touchdownPastPoint;      // ft past the touchdown point, negative short of it
    float touchdownCentreOffset;   // ft, positive right of the centre line
    float touchdownCrab;           // degrees, heading less the runway's, positive nose right
    float touchdownPitch;          // degrees
    float touchdownBank;           // degrees
    int16_t touchdownGear;         // 0 up .. 12 down
    int16_t touchdownFlaps;        // degrees
    int16_t rollStopped;           // flag: stood still on the ground since the last arrival
    float rollDistanceUsed;        // ft from the touchdown to the stop
    float rollRunwayLeft;          // ft, at the stop, as REMAINING shows it

    // --- The frame's clock and rotor (steps 1 and 8, cycle/frame) --------------------------
    int16_t elapsedFrames;
    int16_t clockHours, clockMinutes, clockSeconds;
    int16_t framePhase;            // 1..6 from the first frame on

    // --- Panel marks: where a drawing step left a moving mark, to blank it the next time ---
    int16_t horizonRow1, horizonRow2, horizonRow3, horizonRow4;  // step 21, cockpit/attitude
    int16_t horizonCentreRow;      // in half rows
    int16_t n1MarkerRow;           // step 3's gauges, cockpit/readouts
    float lastHeading;             // degrees: step 7's turn rate, cockpit/readouts
    int16_t iasMarkerRow;          // step 10, cockpit/readouts
    int16_t compassPointerX, compassPointerY;  // half units
    int16_t slatMarkerRow, flapMarkerRow;      // step 14, controls/configuration
    int16_t ilsMarkerY, ilsMarkerX;            // half units: step 13, nav/approach

    // --- The key pair (step 16, controls/scanner) ------------------------------------------
    // Read from the keyboard buffer and decoded into the command masks of core/command_keys.h.
    float keyScan1, keyScan2;
    float spaceHeld;
    int16_t keyGroupA, keyGroupB, arrowKeys, digitKeys, digitKeysHigh, keyGroupC, keyGroupD;
    int16_t checksComplete;        // flag: the first command section has cleared the take-off call

    // --- The preparation (cycle/preparation) -----------------------------------------------
    int16_t payload;               // t
    int16_t maxFuelLoad;           // t

    // --- Texts built at start-up (cycle/start_up) ------------------------------------------
    std::string panelFrameRow;
};

// The flaps' and the slats' angles in degrees for their settings; a setting beyond the table
// reads as its nearer end.
inline int16_t settingAngle(std::span<const int16_t> table, int16_t setting) {
    return table[static_cast<std::size_t>(std::clamp<int>(setting, 0, static_cast<int>(table.size()) - 1))];
}
inline int16_t flapAngle(const FlightState& s) { return settingAngle(FlightState::flapAngleTable, s.flapSetting); }
inline int16_t slatAngle(const FlightState& s) { return settingAngle(FlightState::slatAngleTable, s.slatSetting); }

// A runway's name: the first 7 characters of its record ("ASD 24 ", "LHR 10R").
inline std::string_view runwayNameIn(std::string_view record) { return record.substr(0, 7); }
inline std::string_view runwayName(const FlightState& s) { return runwayNameIn(s.runwayRecord); }

}  // namespace trijet
