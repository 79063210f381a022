#pragma once
// The characters of code page 437 that the screens draw with, named by what they look like.
#include <string_view>

namespace trijet {

// One character cell's code: a char where a character is wanted, text() where a text is.
struct Glyph {
    char code;
    constexpr operator char() const { return code; }
    constexpr std::string_view text() const { return {&code, 1}; }
};

inline constexpr Glyph kBullet{'\x07'};
inline constexpr Glyph kInverseBullet{'\x08'};
inline constexpr Glyph kSun{'\x0F'};
inline constexpr Glyph kTriangleRight{'\x10'};
inline constexpr Glyph kTriangleLeft{'\x11'};
inline constexpr Glyph kArrowUpDown{'\x12'};
inline constexpr Glyph kThickBar{'\x16'};
inline constexpr Glyph kArrowUp{'\x18'};
inline constexpr Glyph kArrowDown{'\x19'};
inline constexpr Glyph kArrowRight{'\x1A'};
inline constexpr Glyph kArrowLeft{'\x1B'};
inline constexpr Glyph kHouse{'\x7F'};

// Box drawing: single and double lines, and where they meet.
inline constexpr Glyph kSingleVertical{'\xB3'};            // │
inline constexpr Glyph kSingleHorizontal{'\xC4'};          // ─
inline constexpr Glyph kDoubleVertical{'\xBA'};            // ║
inline constexpr Glyph kDoubleHorizontal{'\xCD'};          // ═
inline constexpr Glyph kDoubleRightTee{'\xB9'};            // ╣
inline constexpr Glyph kDoubleUpTee{'\xCA'};               // ╩
inline constexpr Glyph kDoubleDownTee{'\xCB'};             // ╦
inline constexpr Glyph kDoubleVerticalSingleRight{'\xC7'};  // ╟
inline constexpr Glyph kSingleVerticalDoubleRight{'\xC6'};  // ╞
// The corners of a box with single sides and a double top and bottom.
inline constexpr Glyph kCornerTopLeft{'\xD5'};      // ╒
inline constexpr Glyph kCornerTopRight{'\xB8'};     // ╕
inline constexpr Glyph kCornerBottomLeft{'\xD4'};   // ╘
inline constexpr Glyph kCornerBottomRight{'\xBE'};  // ╛

// Blocks, in character-cell halves.
inline constexpr Glyph kFullBlock{'\xDB'};   // █
inline constexpr Glyph kLowerHalf{'\xDC'};   // ▄
inline constexpr Glyph kLeftHalf{'\xDD'};    // ▌
inline constexpr Glyph kRightHalf{'\xDE'};   // ▐
inline constexpr Glyph kUpperHalf{'\xDF'};   // ▀

inline constexpr Glyph kTheta{'\xE9'};
inline constexpr Glyph kDegreeSign{'\xF8'};
inline constexpr Glyph kSmallSquare{'\xFE'};

}  // namespace trijet
