// Steps 3 to 5 of the frame (engines and fuel, flight model, stall gate) without the rest of
// the frame: the per-frame cost of the simulation itself, next to the screen writes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/flight_model.h"
#include "core/initialise.h"
#include "cycle/engines_and_stall.h"

namespace trijet {
namespace {

constexpr int kFramesPerRun = 100;

FlightState loadedAircraft() {
    FlightState s{};
    initialiseConstants(s);
    s.runwayHeading = 241;
    s.heading = 241.0f;
    s.magneticVariation = 4.0f;
    s.fuelMass = 60000.0f;
    s.grossMass = 200000.0f;
    s.weight = FlightState::gravity * s.grossMass;
    s.engine1Running = s.engine2Running = s.engine3Running = 1;
    s.runningEngines = 3;
    return s;
}

// Level at 10000 m, Mach 0.78, gear and flaps up.
FlightState cruise() {
    FlightState s = loadedAircraft();
    s.gearPosition = 0;
    s.gearLever = 0;
    s.n1Setting = 95;
    s.altitudeM = 10000.0f;
    s.altitudeFt = s.altitudeM * 3.2787f;
    s.velocityNorth = 230.0f * std::cos(241.0f * FlightState::degToRad);
    s.velocityEast = 230.0f * std::sin(241.0f * FlightState::degToRad);
    s.horizontalSpeed = 230.0f;
    s.horizontalSpeedSquared = s.airspeedSquared = 230.0f * 230.0f;
    s.groundSpeed = 230.0f;
    s.groundSpeedKnots = 447;
    s.machNumber = 0.777f;
    s.liftCoefficient = 0.56f;
    s.lift = s.weight;
    s.pitchAngle = 0.8f;
    s.angleOfAttack = 2.8f;
    return s;
}

// Standing at the runway threshold at 100 % N1.
FlightState takeOffRoll() {
    FlightState s = loadedAircraft();
    s.n1Setting = 100;
    s.configDrag = 60;
    s.liftBase = 60;
    s.stallAngle = 12;
    return s;
}

void runFrames(benchmark::State& state, const FlightState& start) {
    Console con;
    FlightState s;
    for (auto _ : state) {
        s = start;
        for (int i = 0; i < kFramesPerRun; ++i) {
            runEnginesAndFuel(s, con.screen);
            if (integrateFlight(s, con.random)) break;
            if (checkStall(s, con)) break;
            s.groundSpeed = s.horizontalSpeed;  // what the wind triangle would leave in still air
        }
        benchmark::DoNotOptimize(s.altitudeM);
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerRun,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Steps3To5_Cruise(benchmark::State& state) { runFrames(state, cruise()); }
void BM_Steps3To5_TakeOffRoll(benchmark::State& state) { runFrames(state, takeOffRoll()); }

BENCHMARK(BM_Steps3To5_Cruise);
BENCHMARK(BM_Steps3To5_TakeOffRoll);

}  // namespace
}  // namespace trijet
