#pragma once

#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace Vessa {

struct TextSettings {
    Ref<Font> font;
    Color color = Color::white;
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    Alignment alignment = Alignment::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    /// The rectangle to fill, in units, and the point of it that is the origin.
    Vector2 extents;
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels to a unit.
    float scaleFactor = 1;
    GlyphKind glyphKind = GlyphKind::Coverage;

    bool operator==(const TextSettings&) const = default;
};

struct GlyphQuad {
    Rect area;
    /// In the font's texture.
    Rect uv;
    Color32 color;
};

struct CharacterPlace {
    /// At its left edge and the top of its line.
    Vector2 cursor;
    float width = 0;
};

struct TextLine {
    /// An index into `Characters`.
    int firstCharacter = 0;
    float top = 0;
    float height = 0;
};

/// Lays a text out in lines. All results are in pixels: units times the scale factor. Lines break at spaces, after
/// hyphens and between Chinese or Japanese characters, and inside a word that is longer than a line.
class TextGenerator {
public:
    /// Does nothing when the text, the settings and the font's atlas are those of the last call.
    void Populate(std::string_view text, const TextSettings& settings);

    /// One for each character but the spaces (U+0020), line feeds and carriage returns.
    const std::vector<GlyphQuad>& Quads() const { return quads_; }
    /// One for each character that is shown, tags left out, and a last one for the end of the text.
    const std::vector<CharacterPlace>& Characters() const { return characters_; }
    /// At least one, unless there was no font.
    const std::vector<TextLine>& Lines() const { return lines_; }
    /// Of the longest line, and of all lines.
    Vector2 Size() const { return size_; }

    // Each populates the generator.
    /// Without wrapping.
    float PreferredWidth(std::string_view text, TextSettings settings);
    /// At the settings' width, without truncation.
    float PreferredHeight(std::string_view text, TextSettings settings);

private:
    void Generate();

    std::string text_;
    TextSettings settings_;
    int atlasGeneration_ = -1;
    std::vector<GlyphQuad> quads_;
    std::vector<CharacterPlace> characters_;
    std::vector<TextLine> lines_;
    Vector2 size_;
};

}  // namespace Vessa
