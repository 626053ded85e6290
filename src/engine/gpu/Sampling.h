/*
 * Pairs a filter with a wrap mode, bilinear and repeating unless set, and compares by value.
 */
#pragma once

namespace Vessa {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

struct Sampling {
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;

    bool operator==(const Sampling&) const = default;
};

}  // namespace Vessa
