#pragma once
// A machine for long runs of the whole program: virtual time, keys typed at the moments a list
// of timed keys gives (as a pilot would, whatever the program is doing), and, as the flight's
// watcher, a look at the flight state after every frame. The run ends (QuitProgram, status 0) when the virtual time
// reaches its end, or when the program waits or polls for a key and none is left to come (a
// flight's frames wait without looking for keys and go on to the end).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/installed.h"
#include "console/pc_keys.h"
#include "core/flight_state.h"
#include "core/outcome.h"
#include "cycle/flight_watcher.h"

namespace trijet::test_support {

struct TimedKey {
    long long at;  // counted passes from the start
    PcKey key;
};

class KeyStreamMachine : public Machine, public FlightWatcher {
public:
    // `keys` in order of time; `endAt` in counted passes.
    KeyStreamMachine(Console& con, std::vector<TimedKey> keys, long long endAt, int seconds = 0)
        : con_(con), installed_(con.machine, this), keys_(std::move(keys)), endAt_(endAt), seconds_(seconds) {}

    // Called after every frame, the one that ends the flight too, with the flight state and the
    // frame's number.
    std::function<void(const FlightState&, int16_t frame)> afterFrame;
    // The run ends once this much time (in counted passes) has gone by in polls: in the runway
    // menu and the hold, which show nothing new however long they wait.
    long long pollingLimit = std::numeric_limits<long long>::max();

    void wait(long passes) override { advanceTo(now_ + passes); }
    void poll() override {
        if (next_ >= keys_.size() && !con_.keyboard.keyboardPending()) throw QuitProgram{0};
        polled_ += kPassesPerPoll;
        if (polled_ > pollingLimit) throw QuitProgram{0};
        advanceTo(now_ + kPassesPerPoll);
    }
    void waitForKey() override {
        if (next_ >= keys_.size()) throw QuitProgram{0};
        advanceTo(std::max(now_, keys_[next_].at));
    }
    void tone() override { advanceTo(now_ + kPassesPerTone); }
    int secondsOfDay() override { return seconds_; }

    void flightStateMade(const FlightState& state) override { state_ = &state; }
    void flightStarted() override { ++flights; }
    void framePacing(int16_t frame) override {
        ++frames;
        frame_ = frame;
    }
    void frameEnded() override { frameDone(); }
    void flightEnded(std::optional<Outcome> /*outcome*/) override { frameDone(); }

    long long now() const { return now_; }
    long long frames = 0;  // frames begun, in every flight
    int flights = 0;

private:
    void frameDone() {
        if (afterFrame && state_) afterFrame(*state_, frame_);
    }

    void advanceTo(long long time) {
        if (time > endAt_) throw QuitProgram{0};
        now_ = time;
        // Keys that find the buffer full are lost, as on a PC.
        while (next_ < keys_.size() && keys_[next_].at <= now_) {
            con_.keyboard.appendKey(keys_[next_].key.character, keys_[next_].key.scanCode);
            ++next_;
        }
    }

    Console& con_;
    Installed<Machine*> installed_;
    std::vector<TimedKey> keys_;
    std::size_t next_ = 0;
    long long endAt_;
    long long now_ = 0;
    long long polled_ = 0;
    int seconds_;
    const FlightState* state_ = nullptr;
    int16_t frame_ = 0;
};

}  // namespace trijet::test_support
