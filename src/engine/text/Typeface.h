#pragma once

#include <memory>

#include "engine/base/Bytes.h"
#include "engine/text/TextStyle.h"

struct FT_FaceRec_;

namespace Vessa {

/// Coverage is sharpest at its own size. A distance field, whose edge lies at one half, stays sharp when enlarged.
enum class GlyphKind { Coverage, DistanceField };

/// In whole pixels above and below the baseline.
struct LineMetrics {
    float ascent = 0;
    float descent = 0;
};

/// A byte a pixel, bottom row first, with a clear pixel all around. A glyph without a shape has no pixels.
struct GlyphPicture {
    int width = 0, height = 0;
    /// Of its lower left corner, from the pen.
    Vector2 offset;
    float advance = 0;
    Bytes pixels;
};

/// The outlines in a TrueType or OpenType file; of a collection, the first face's.
class Typeface {
public:
    /// The file must outlive it. Raises an `Error` for one that is no scalable font.
    explicit Typeface(ByteSpan file);

    bool Has(char32_t code) const;
    LineMetrics Metrics(int pixelSize) const;
    /// The face's sign for a missing character when it lacks this one.
    GlyphPicture Draw(char32_t code, int pixelSize, FontStyle style, GlyphKind kind);

private:
    std::shared_ptr<FT_FaceRec_> face_;
};

}  // namespace Vessa
