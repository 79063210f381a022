#pragma once
// Print formats and marks shared by the readouts.
#include <string_view>

namespace trijet {

inline constexpr std::string_view fmtA = "###.#";   // weights, fuel, fuel flow, pitch
inline constexpr std::string_view fmtB = "####.#";  // distance to the runway
inline constexpr std::string_view fmtC = "\\ \\/##"; // wind direction / speed
inline constexpr std::string_view fmtD = ".##";     // Mach number
inline constexpr std::string_view fmtE = "##.#";    // ILS deviations
inline constexpr std::string_view fmtF = "###";     // N1, airspeeds, ground speed, bank
inline constexpr std::string_view fmtG = "#####";   // altitude, vertical speed, distances

inline constexpr std::string_view arrowUp = "\x18";
inline constexpr std::string_view arrowDown = "\x19";
inline constexpr std::string_view arrowLeft = "\x1B";
inline constexpr std::string_view arrowRight = "\x1A";
inline constexpr std::string_view blank7 = "       ";

}  // namespace trijet
