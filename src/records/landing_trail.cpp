/*
 * Turns the flight state into positions against the landing runway, frame by frame, and keeps the
 * trail of the last landing. frameEnded holds a rolling queue of approach points; when the
 * touchdown count rises, it copies the queue into a new trail, which then grows until the aircraft
 * stops or climbs away. flightStarted resets the queue and the count but leaves the finished trail
 * for its readers.
 */
#include "records/landing_trail.h"

#include <cmath>

#include "core/map_distance.h"
#include "records/debrief_limits.h"

namespace trijet {
namespace {

using S = FlightState;

struct RunwayAxis {
    float north, east;  // unit vector from the touchdown point to the far point
    float farNm;        // the far point's distance from the touchdown point
};

RunwayAxis axisOf(const FlightState& s) {
    const NmOffset far = nmOffset(s.runwayThresholdLat, s.runwayThresholdLon, s.runwayFarLat, s.runwayFarLon);
    const float length = std::hypot(far.north, far.east);
    // With both points in one place there is no line to measure, so the runway's heading gives the
    // direction.
    if (length <= 0.0f) {
        const float heading = static_cast<float>(s.runwayHeading) * S::degToRad;
        return {std::cos(heading), std::sin(heading), 0.0f};
    }
    return {far.north / length, far.east / length, length};
}

}  // namespace

TrailPoint trailPointOf(const FlightState& s) {
    const RunwayAxis axis = axisOf(s);
    const NmOffset at = nmOffset(s.runwayThresholdLat, s.runwayThresholdLon, static_cast<float>(s.latitude),
                                 static_cast<float>(s.longitude));
    // On a runway heading due east (north 0, east 1), an aircraft 2 nm west and 0.1 nm south gets
    // along -2 and right 0.1, so toGo is 2.
    const float along = at.north * axis.north + at.east * axis.east;
    const float right = -at.north * axis.east + at.east * axis.north;
    return {-along, right * S::feetPerNm, s.altitudeFt};
}

void LandingTrailWatcher::flightStarted() {
    ++flights_;
    // Starting from the state's own count keeps earlier touchdowns from passing for an arrival.
    touchdowns_ = state_ ? state_->touchdownCount : 0;
    landing_ = false;
    runway_.clear();
    approach_.clear();
}

void LandingTrailWatcher::frameEnded() {
    if (state_ == nullptr) return;
    const FlightState& s = *state_;
    if (s.runwayRecord.empty()) return;
    if (s.runwayRecord != runway_) {
        runway_ = s.runwayRecord;
        approach_.clear();
    }
    const TrailPoint p = trailPointOf(s);
    const bool arrived = s.touchdownCount > touchdowns_;
    touchdowns_ = s.touchdownCount;
    if (arrived && !landing_) {
        // The first arrival of a landing, as the debrief counts them.
        landing_ = true;
        LandingTrail t;
        t.flight = flights_;
        t.touchdownFrame = s.elapsedFrames;
        t.figures = {s.touchdownVerticalSpeed, s.touchdownIas, s.touchdownIasOverVat, s.touchdownPastStart,
                     s.touchdownPastPoint, s.touchdownCentreOffset, s.touchdownCrab, s.touchdownBank, false, 0.0f};
        const RunwayAxis axis = axisOf(s);
        t.runwayEnd = -axis.farNm;
        t.runwayStart = s.runwayLength - axis.farNm;
        // This frame's point is not in approach_ yet: the block below adds it, once.
        t.points.assign(approach_.begin(), approach_.end());
        last_ = std::move(t);
    }
    if (landing_) {
        if (p.altitude > kLandingOverFt) {
            // A touch-and-go or a go-around: the next landing is another card.
            landing_ = false;
        } else if (!last_->figures.stopped && last_->points.size() < kLandingFrames) {
            last_->points.push_back(p);
            if (s.rollStopped == 1) {
                last_->figures.stopped = true;
                last_->figures.runwayLeft = s.rollRunwayLeft;
            }
        }
    }
    // The distance aside counts too: 5.9 nm to go and 2 nm off the line is about 6.2 nm away.
    if (std::hypot(p.toGo, p.offset / S::feetPerNm) > kNearNm) {
        approach_.clear();
        return;
    }
    approach_.push_back(p);
    if (approach_.size() > kApproachFrames) approach_.pop_front();
}

}  // namespace trijet
