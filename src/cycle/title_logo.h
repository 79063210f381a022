#pragma once
// The title screen's logo, a jet over the name in block characters, and the two credit lines.
#include <array>
#include <cstdint>
#include <string_view>

namespace trijet {

struct LogoPair {
    int16_t offset;      // cell-memory offset of a character byte: always even
    uint8_t character;   // 219..223: full, lower-half, left-half, right-half, upper-half block
};

inline constexpr std::size_t kLogoPairs = 250;
extern const std::array<LogoPair, kLogoPairs> titleLogo;

inline constexpr std::string_view creditLine1 = "TRIJET  -  a three-engined jet simulator  -  2026";
inline constexpr std::string_view creditLine2 = "Keys: F1 in flight, or trijet --help";

}  // namespace trijet
