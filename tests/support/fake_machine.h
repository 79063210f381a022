#pragma once
// A machine for unit tests: counts the time and tones the program asks for, and types queued
// keys into the buffer at each poll, one batch per poll.
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/installed.h"
#include "console/pc_keys.h"

namespace trijet::test_support {

class FakeMachine : public Machine {
public:
    explicit FakeMachine(Console& con) : con_(con), installed_(con.machine, this) {}

    void wait(long passes) override { passesWaited += passes; }
    void poll() override {
        ++polls;
        passesWaited += kPassesPerPoll;
        if (polls > pollLimit) throw QuitProgram{3};  // a test that would spin for ever
        if (!batches.empty()) {
            for (PcKey k : batches.front()) con_.keyboard.appendKey(k.character, k.scanCode);
            batches.pop_front();
        }
    }
    void tone() override { ++tones; }
    int secondsOfDay() override { return seconds; }

    // Queues the characters of `text` as one key each, one key per poll.
    void typeText(const std::string& text) {
        for (char c : text) batches.push_back({*pcKeyForCharacter(c)});
    }
    void typeKey(PcKey k) { batches.push_back({k}); }

    long long passesWaited = 0;
    long polls = 0;
    long pollLimit = 100000;
    int tones = 0;
    int seconds = 0;
    std::deque<std::vector<PcKey>> batches;

private:
    Console& con_;
    Installed<Machine*> installed_;
};

// The characters of row `row`, columns first..last, as text.
inline std::string screenText(const TextScreen& s, int row, int first, int last) {
    std::string text;
    for (int c = first; c <= last; ++c) text += static_cast<char>(s.characterAt(row, c));
    return text;
}

}  // namespace trijet::test_support
