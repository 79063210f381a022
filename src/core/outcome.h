#pragma once

namespace trijet {

// How a flight ended.
enum class Outcome {
    LowSpeedStall,
    HighSpeedStall,
    ShortOfRunway,
    CrashLanding,
    HeavyLanding,
    SlidOffRunway,
    OverranRunway,
    WheelsUp,
    GroundImpact,
};

}  // namespace trijet
