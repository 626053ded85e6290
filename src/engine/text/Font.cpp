/*
 * Turns characters into glyphs in a texture and remembers them by character and look. A request
 * that misses the cache is drawn, from the default font if need be, and stored in the atlas, which
 * grows or is emptied when full. Either event raises a counter shared by all fonts, after which
 * texture coordinates must be asked for again.
 */
#include "engine/text/Font.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/render/Texture2D.h"

namespace Vessa {
namespace {

constexpr char32_t kNoBreakSpace = 0xA0;
constexpr float kSpacesInTab = 4;

bool IsInvisible(char32_t code) {
    return code < ' ' || (code >= 0x200B && code <= 0x200F) || (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

}  // namespace

Ref<Font> Font::Default() {
    return BuiltinAssets::Load<Font>("DefaultFont");
}

LineMetrics Font::Metrics(int pixelSize) const {
    return face_.Metrics(Math::Clamp(pixelSize, 1, kLargestSize));
}

Glyph Font::GetGlyph(char32_t code, int pixelSize, FontStyle style, GlyphKind kind) {
    if (atlas_.HasLostTexture()) StartAfresh();
    pixelSize = Math::Clamp(pixelSize, 1, kLargestSize);
    // The size sits above two bits of style and one of kind: size 20, style 1 and coverage give
    // 160 | 2 | 0 = 162. Clamping comes first, so sizes 500 and 600 share an entry.
    const int look = pixelSize << 3 | (static_cast<int>(style) & 3) << 1 | (kind == GlyphKind::Coverage ? 0 : 1);
    const std::uint64_t key = static_cast<std::uint64_t>(look) << 32 | code;
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    const Glyph glyph = Store(Draw(code, pixelSize, style, kind));
    // Entered only after `Store`, which may clear `glyphs_` on its way.
    return glyphs_[key] = glyph;
}

GlyphPicture Font::Draw(char32_t code, int pixelSize, FontStyle style, GlyphKind kind) {
    // Must precede the invisible test, which would give a tab no width.
    if (code == '\t') return {.advance = kSpacesInTab * face_.Draw(' ', pixelSize, style, kind).advance};
    if (IsInvisible(code)) return {};
    if (code == kNoBreakSpace) code = ' ';
    return (face_.Has(code) ? face_ : Default()->face_).Draw(code, pixelSize, style, kind);
}

Glyph Font::Store(const GlyphPicture& picture) {
    if (picture.pixels.empty()) return {.advance = picture.advance};
    const auto add = [&] { return atlas_.Add(picture.width, picture.height, picture.pixels); };
    std::optional<Rect> cell = add();
    // Growing keeps pixel places but changes what they are as a fraction of the texture, hence the
    // new generation.
    for (; !cell && atlas_.Grow(); cell = add()) ++atlasGeneration_;
    if (!cell) {
        StartAfresh();
        // A picture too large even for the emptied atlas gets an empty cell.
        cell = add().value_or(Rect());
    }
    return {{picture.offset.x, picture.offset.y, cell->width, cell->height}, *cell, picture.advance};
}

void Font::StartAfresh() {
    atlas_.Clear();
    glyphs_.clear();
    ++atlasGeneration_;
}

Ref<Texture> Font::GetTexture() {
    if (atlas_.HasLostTexture()) StartAfresh();
    return atlas_.GetTexture();
}

Rect Font::UvOf(const Glyph& glyph) {
    // The texture is square, so one side serves both axes. A cell at x = 128 lies at 0.25 of 512,
    // but at 0.125 once the side is 1024.
    const auto size = static_cast<float>(atlas_.GetTexture()->Width());
    return Rect::MinMax(glyph.cell.Min() / size, glyph.cell.Max() / size);
}

void Font::Describe(Type<Font>& type) {
    type.Property("default", &Font::Default).Method("HasCharacter", &Font::HasCharacter);
}

}  // namespace Vessa
