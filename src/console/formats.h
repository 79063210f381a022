#pragma once
// Print formats and marks shared by the readouts.
#include <string_view>

#include "console/glyphs.h"

namespace trijet {

inline constexpr std::string_view fmtA = "###.#";   // weights, fuel, fuel flow, pitch
inline constexpr std::string_view fmtB = "####.#";  // distance to the runway
inline constexpr std::string_view fmtC = "\\ \\/##"; // wind direction / speed
inline constexpr std::string_view fmtD = ".##";     // Mach number
inline constexpr std::string_view fmtE = "##.#";    // ILS deviations
inline constexpr std::string_view fmtF = "###";     // N1, airspeeds, ground speed, bank
inline constexpr std::string_view fmtG = "#####";   // altitude, vertical speed, distances

inline constexpr std::string_view arrowUp = kArrowUp.text();
inline constexpr std::string_view arrowDown = kArrowDown.text();
inline constexpr std::string_view arrowLeft = kArrowLeft.text();
inline constexpr std::string_view arrowRight = kArrowRight.text();
inline constexpr std::string_view blank7 = "       ";

}  // namespace trijet
