#pragma once
// The last miles of each landing as the card draws them: where the aircraft was against the
// landing runway's touchdown point, frame by frame, from the approach to the stop, and the
// touchdown's figures. Kept for the last landing only.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/flight_state.h"
#include "cycle/flight_watcher.h"

namespace trijet {

struct TrailPoint {
    float toGo = 0;      // nm to the touchdown point along the runway's line; past it negative
    float offset = 0;    // ft from the centre line, right positive
    float altitude = 0;  // ft above the runway
};

// The first arrival's figures and the stop after it, as the flight state noted them.
struct TouchdownFigures {
    float verticalSpeed = 0;  // ft/min, negative going down
    int ias = 0, iasOverVat = 0;
    float pastStart = 0, pastPoint = 0, centreOffset = 0;  // ft
    float crab = 0, bank = 0;                              // degrees
    bool stopped = false;
    float runwayLeft = 0;  // ft, at the stop
};

struct LandingTrail {
    int flight = 0;          // of the run, from 1, as the debrief numbers them
    int touchdownFrame = 0;  // its first arrival, as the debrief's
    TouchdownFigures figures;
    float runwayStart = 0;   // nm to go at the runway's beginning (before the touchdown point)
    float runwayEnd = 0;     // nm to go at its far end (negative)
    std::vector<TrailPoint> points;
};

// Where the aircraft stands against the runway loaded in `s`.
TrailPoint trailPointOf(const FlightState& s);

class LandingTrailWatcher final : public FlightWatcher {
public:
    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override;
    void frameEnded() override;
    void flightEnded(std::optional<Outcome>) override { frameEnded(); }

    // The last landing flown (or being flown); none before the first arrival.
    const std::optional<LandingTrail>& last() const { return last_; }

    // Frames kept before a touchdown, and after it to the stop: a 5 nm approach takes about 130.
    static constexpr std::size_t kApproachFrames = 900;
    static constexpr std::size_t kLandingFrames = 1800;
    // Farther from the touchdown point than this (nm), the approach is not yet the card's.
    static constexpr float kNearNm = 6.0f;

private:
    const FlightState* state_ = nullptr;
    int flights_ = 0;
    int touchdowns_ = 0;
    bool landing_ = false;
    std::string runway_;
    std::deque<TrailPoint> approach_;
    std::optional<LandingTrail> last_;
};

}  // namespace trijet
