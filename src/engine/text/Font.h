#pragma once

#include <unordered_map>

#include "engine/object/Object.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Typeface.h"

namespace Vessa {

class Texture;

/// In pixels.
struct Glyph {
    /// From the pen, on the baseline.
    Rect area;
    /// In the font's texture.
    Rect cell;
    float advance = 0;
};

/// A typeface with a texture of the glyphs that have been asked for. A character that it lacks is drawn from the
/// default font. Files: ".ttf", ".otf" and ".ttc". Built in: "DefaultFont", with Latin, Chinese and Japanese.
class Font : public Object {
public:
    /// Pixel sizes are kept between 1 and this.
    static constexpr int kLargestSize = 500;

    /// Raises an `Error` for a file that is no scalable font.
    explicit Font(Bytes file) : file_(std::move(file)), face_(file_) {}
    /// For a file that stays in memory.
    explicit Font(ByteSpan file) : face_(file) {}
    static Ref<Font> Default();

    /// Whether its own face has it.
    bool HasCharacter(char32_t code) const { return face_.Has(code); }
    LineMetrics Metrics(int pixelSize) const;
    /// Puts the glyph into the texture if it is not there.
    Glyph GetGlyph(char32_t code, int pixelSize, FontStyle style = FontStyle::Normal,
                   GlyphKind kind = GlyphKind::Coverage);

    Ref<Texture> GetTexture();
    Rect UvOf(const Glyph& glyph);
    /// Rises when the texture of any font grows or starts afresh. Texture coordinates from before that are wrong.
    static int AtlasGeneration() { return atlasGeneration_; }

    static void Describe(Type<Font>& type);

protected:
    /// Its texts are drawn anew, in the default font.
    void TearDown() override { ++atlasGeneration_; }

private:
    GlyphPicture Draw(char32_t code, int pixelSize, FontStyle style, GlyphKind kind);
    Glyph Store(const GlyphPicture& picture);
    void StartAfresh();

    static inline int atlasGeneration_ = 0;

    Bytes file_;
    Typeface face_;
    GlyphAtlas atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace Vessa
