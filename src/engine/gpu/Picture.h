#pragma once

#include "engine/base/Bytes.h"
#include "engine/math/Color.h"

namespace Vessa {

/// A byte a channel. `Alpha8` reads as white with that alpha.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4 };

/// Pixels as plain data, for any thread. Rows run from the bottom up, without padding.
struct Picture {
    static constexpr int kMaxSize = 8192;
    static constexpr int kDefaultJpgQuality = 75;

    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    Bytes pixels;

    /// Every byte is `fill`. Raises an `Error` for an unknown format or a side outside 1 to `kMaxSize`.
    static Picture Filled(int width, int height, TextureFormat format, std::uint8_t fill);
    /// From a PNG or JPG file, as `RGBA32`. Raises an `Error` for anything else, or anything too large.
    static Picture Decode(ByteSpan file);
    Bytes EncodePng() const;
    Bytes EncodeJpg(int quality = kDefaultJpgQuality) const;

    int BytesPerPixel() const { return static_cast<int>(format); }
    /// A place outside the picture means the nearest one inside.
    Color32 Pixel(int x, int y) const;
    /// A place outside the picture is ignored.
    void SetPixel(int x, int y, Color32 color);
};

}  // namespace Vessa
