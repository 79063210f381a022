#pragma once
// The flight's progress, told to those that follow it: the headless machine (its `frame` and
// `show` commands), the flight log, the recording. The simulation knows nothing more of them.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/flight_state.h"
#include "core/outcome.h"

namespace trijet {

class FlightWatcher {
public:
    virtual ~FlightWatcher() = default;

    // Each program start's fresh flight state; it lives until the next one is made.
    virtual void flightStateMade(const FlightState& /*state*/) {}

    // A frame that goes on to the next ends with frameEnded; the frame that ends the flight
    // passes flightEnded instead, with its outcome, or none for the restart command.
    virtual void flightStarted() {}
    virtual void framePacing(int16_t /*frame*/) {}
    virtual void frameEnded() {}
    virtual void flightEnded(std::optional<Outcome> /*outcome*/) {}
    // The program quits (QuitProgram) in one of the flight's frames; the flight state still
    // lives, and no flightEnded follows.
    virtual void flightQuit() {}
};

// The watchers of a run, each told in turn, the one added last first: the machine, there from
// the start, hears last, so that when it ends the run at a flight's end (a script's `frame`
// that can no longer come) the others have written that end down.
class FlightWatchers {
public:
    // These watchers with `first`, which is told before them.
    FlightWatchers with(FlightWatcher& first) const { return after({&first}); }

    // These watchers after `first`, told in the order given; a null stands for none.
    FlightWatchers after(std::initializer_list<FlightWatcher*> first) const {
        FlightWatchers more;
        for (FlightWatcher* w : first) {
            if (w != nullptr) more.watchers_.push_back(w);
        }
        more.watchers_.insert(more.watchers_.end(), watchers_.begin(), watchers_.end());
        return more;
    }

    void flightStateMade(const FlightState& state) const { tell(&FlightWatcher::flightStateMade, state); }
    void flightStarted() const { tell(&FlightWatcher::flightStarted); }
    void framePacing(int16_t frame) const { tell(&FlightWatcher::framePacing, frame); }
    void frameEnded() const { tell(&FlightWatcher::frameEnded); }
    void flightEnded(std::optional<Outcome> outcome) const { tell(&FlightWatcher::flightEnded, outcome); }
    void flightQuit() const { tell(&FlightWatcher::flightQuit); }

    bool operator==(const FlightWatchers&) const = default;

private:
    template <class... Args>
    void tell(void (FlightWatcher::*hook)(Args...), const std::type_identity_t<Args>&... args) const {
        for (FlightWatcher* w : watchers_) (w->*hook)(args...);
    }

    std::vector<FlightWatcher*> watchers_;
};

}  // namespace trijet
