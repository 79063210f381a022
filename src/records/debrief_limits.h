#pragma once
// What the debrief judges a landing by: one row for each fault, with its limit, the points it
// costs (of 100) and what the handbook (the README's first flight) does instead. The README's
// "How you landed" prints this table; keep the two the same.
#include <array>
#include <string_view>

namespace trijet {

enum class Fault {
    Gate1000Localizer, Gate1000GlideSlope, Gate1000Speed, Gate1000Sink, Gate1000Gear, Gate1000Flaps,
    Gate500Localizer, Gate500GlideSlope, Gate500Speed, Gate500Sink, Gate500Gear, Gate500Flaps,
    LocalizerBelow500, NoFlare, LateFlare, PairInFlare, Firm, Hard, Float, Short, CentreLine, Crab, Bank,
    Bounce, DecrabMissed, DecrabUnheeded, DecrabLate, DecrabEarly, RunwayLeft, NotStopped, Verdict,
};

struct FaultRow {
    Fault fault;
    float limit;                 // in the fault's own unit, as `what` says
    int weight;                  // points off 100
    std::string_view what;       // the fault, as the finding begins
    std::string_view handbook;   // the step and what it does instead
};

// Speeds against V AT: the band a stabilised approach keeps (kt).
inline constexpr int kVatBelow = 5;
inline constexpr int kVatAbove = 20;
// The flare is the first nose-up pair below this height (ft).
inline constexpr float kFlareWatchFt = 200.0f;
// The frame in which `K` must count: this many frames before the touchdown's.
inline constexpr int kDecrabLead = 1;
// A crab of this much (degrees) before the touchdown asks for `K`.
inline constexpr float kDecrabNeeded = 3.0f;
// A landing is over (a go-around or a touch-and-go) once it climbs back above this (ft).
inline constexpr float kLandingOverFt = 200.0f;

inline constexpr std::array kFaultTable{
    FaultRow{Fault::Gate1000Localizer, 1.0f, 5, "at 1000 ft, localizer off by more than (degrees)", "step 22: TRK 5 degrees towards the arrow for each degree of localizer"},
    FaultRow{Fault::Gate1000GlideSlope, 0.5f, 5, "at 1000 ft, glide slope off by more than (degrees)", "step 23: the sink 100 more or less for each tenth of glide slope beyond 0.1"},
    FaultRow{Fault::Gate1000Speed, 0.0f, 5, "at 1000 ft, IAS outside V AT -5 to +20", "step 20: landing flaps, gear down and 65 %; the speed settles near V AT"},
    FaultRow{Fault::Gate1000Sink, 1000.0f, 5, "at 1000 ft, sinking faster than (ft/min)", "step 23: sink at five times the ground speed and 50 more"},
    FaultRow{Fault::Gate1000Gear, 0.0f, 10, "at 1000 ft, gear not down", "step 20: gear down at TO GO 10 nm"},
    FaultRow{Fault::Gate1000Flaps, 0.0f, 10, "at 1000 ft, not the landing flaps", "step 20: slats fully out and flaps 60 at TO GO 10 nm"},
    FaultRow{Fault::Gate500Localizer, 0.5f, 10, "at 500 ft, localizer off by more than (degrees)", "step 22: TRK 5 degrees towards the arrow for each degree of localizer"},
    FaultRow{Fault::Gate500GlideSlope, 0.5f, 10, "at 500 ft, glide slope off by more than (degrees)", "step 23: have the sink settled by 500 ft"},
    FaultRow{Fault::Gate500Speed, 0.0f, 10, "at 500 ft, IAS outside V AT -5 to +20", "step 20: landing flaps, gear down and 65 %; the speed settles near V AT"},
    FaultRow{Fault::Gate500Sink, 1000.0f, 10, "at 500 ft, sinking faster than (ft/min)", "step 23: sink at five times the ground speed and 50 more"},
    FaultRow{Fault::Gate500Gear, 0.0f, 15, "at 500 ft, gear not down", "step 20: gear down at TO GO 10 nm"},
    FaultRow{Fault::Gate500Flaps, 0.0f, 15, "at 500 ft, not the landing flaps", "step 20: slats fully out and flaps 60 at TO GO 10 nm"},
    FaultRow{Fault::LocalizerBelow500, 0.5f, 10, "below 500 ft, localizer off by more than (degrees)", "step 24: keep TRK on the rule of step 22 all the way down to 60 ft"},
    FaultRow{Fault::NoFlare, 0.0f, 20, "no flare: no nose-up pair below 200 ft", "step 27: the flare at a tenth of the VSI figure, not below 50 ft"},
    FaultRow{Fault::LateFlare, 15.0f, 10, "flare late: ALT below the flare height by more than (ft)", "step 27: the flare at a tenth of the VSI figure, not below 50 ft"},
    FaultRow{Fault::PairInFlare, 0.0f, 10, "a pair other than the flare's typed in the flare", "steps 24 and 27: corrections done before the flare, one flare pair a second"},
    FaultRow{Fault::Firm, 260.0f, 10, "touchdown sinking faster than (ft/min)", "step 27: a pair of nose up for each hundred of the VSI figure beyond four"},
    FaultRow{Fault::Hard, 330.0f, 20, "touchdown sinking faster than (ft/min)", "step 27: a pair of nose up for each hundred of the VSI figure beyond four"},
    FaultRow{Fault::Float, 2000.0f, 15, "touchdown beyond the touchdown zone: past the point by more than (ft)", "step 27: a flare no larger than the sink asks for; T with Down if the wheels have not touched 5 s after it"},
    FaultRow{Fault::Short, 0.0f, 20, "touchdown before the runway's start", "step 23: follow the glide slope to the end"},
    FaultRow{Fault::CentreLine, 50.0f, 10, "touchdown off the centre line by more than (ft)", "step 24: keep TRK on the rule of step 22 all the way down to 60 ft"},
    FaultRow{Fault::Crab, 3.0f, 15, "touchdown with a crab of more than (degrees)", "step 28: K with 0 in the last second"},
    FaultRow{Fault::Bank, 5.0f, 10, "touchdown banked by more than (degrees)", "step 24: wings level and corrections done before the flare"},
    FaultRow{Fault::Bounce, 0.0f, 15, "bounced: on the ground again after leaving it", "step 27: a flare that leaves 140 to 250 ft/min; nose down at once on the runway (step 29)"},
    FaultRow{Fault::DecrabMissed, 0.0f, 20, "de-crab missed: no K with 0 before the touchdown", "step 28: K with 0 as soon as ALT shows no more than 2 ft beyond what it lost in the last second"},
    FaultRow{Fault::DecrabUnheeded, 0.0f, 15, "de-crab typed too early: K with 0 did nothing", "step 28: K counts only between 0 and 20 ft; type it again in the last second"},
    FaultRow{Fault::DecrabLate, 0.0f, 15, "de-crab too late: K with 0 in the touchdown's second or after", "step 28: choose the last second one second ahead, by what ALT loses each second"},
    FaultRow{Fault::DecrabEarly, 1.0f, 5, "de-crab early: counted before the last second by more than (s)", "step 28: K in the last second; from then on the wind drifts you sideways"},
    FaultRow{Fault::RunwayLeft, 500.0f, 10, "stopped with less runway left than (ft)", "step 29: reverse, brakes and 75 % reverse at once after the nose is down"},
    FaultRow{Fault::NotStopped, 0.0f, 5, "the flight ended still rolling", "steps 30 and 31: stop, then shut the engines down"},
    FaultRow{Fault::Verdict, 0.0f, 100, "the verdict", "Verdicts, and how to avoid them"},
};

constexpr const FaultRow& faultRow(Fault f) { return kFaultTable[static_cast<std::size_t>(f)]; }

// The grade of a score (100 less the weights): A from 90, B from 80, C from 70, D from 60,
// E from 50, F below; any verdict is F.
inline constexpr std::array<int, 5> kGradeFloors{90, 80, 70, 60, 50};

}  // namespace trijet
