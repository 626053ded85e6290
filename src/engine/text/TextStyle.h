#pragma once

#include "engine/math/Vector.h"

namespace Vessa {

/// Flags: bold is 1, italic is 2.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// Where content sits in a rectangle; numbered row by row.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The share of the free space that lies to the left of the content, and above it.
constexpr Vector2 AlignmentFactors(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int row = index / 3;
    return {static_cast<float>(index % 3) / 2, static_cast<float>(row) / 2};
}

enum class HorizontalOverflow { Wrap, Overflow };
/// Truncation drops the lines that do not fit, but never the first.
enum class VerticalOverflow { Truncate, Overflow };

}  // namespace Vessa
