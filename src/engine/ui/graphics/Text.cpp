/*
 * Turns a string into glyph quads and measures it for layout. Both paths build their settings
 * afresh from the stored style and the label's present font, colour, rectangle and canvas scale,
 * let a text generator work in pixels, and divide its results by the scale to get units. Drawing
 * and each measured axis have a generator of their own, so a measurement leaves the lines and
 * characters of the drawn mesh alone.
 */
#include "engine/ui/graphics/Text.h"

#include "engine/reflect/Type.h"
#include "engine/render/Texture.h"
#include "engine/ui/canvas/Canvas.h"

namespace Vessa {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetAllDirty();
}

float Text::PixelsPerUnit() const {
    const Ref<Canvas> canvas = GetCanvas();
    // Without a canvas a pixel counts as a unit, so callers still have a scale to divide by.
    return canvas ? canvas->ScaleFactor() : 1;
}

TextSettings Text::GenerationSettings() const {
    TextSettings settings = style_;
    settings.font = GetFont();
    settings.color = GetColor();
    settings.extents = GetRectTransform().Size();
    settings.pivot = GetRectTransform().Pivot();
    settings.scaleFactor = PixelsPerUnit();
    return settings;
}

Ref<Texture> Text::MainTexture() const {
    return GetFont()->GetTexture();
}

void Text::AddGlyphs(std::string_view text, UiMesh& mesh) {
    const TextSettings settings = GenerationSettings();
    generator_.Populate(text, settings);
    const float scale = settings.scaleFactor;
    // At a scale of 2 a glyph that spans pixels 10 to 30 is added from 5 to 15 units.
    for (const auto& [area, uv, color] : generator_.Quads()) {
        mesh.AddQuad(Rect::MinMax(area.Min() / scale, area.Max() / scale), uv, color);
    }
}

float Text::MeasureText(std::string_view text, int axis) {
    const TextSettings settings = GenerationSettings();
    // The settings carry the present rectangle, so a height that depends on wrapping holds only
    // for the present width. Layout has to settle the width first.
    const float pixels =
        axis == 0 ? measurers_[0].PreferredWidth(text, settings) : measurers_[1].PreferredHeight(text, settings);
    return pixels / settings.scaleFactor;
}

void Text::Describe(Type<Text>& type) {
    using Self = Text;
    type.Property("text", &Self::GetText, &Self::SetText, Stored | Script)
        .Property("font", &Self::GetFont, &Self::SetFont, Stored | Script)
        .Property("fontSize", &Self::FontSize, &Self::SetFontSize, Stored | Script)
        .Property("fontStyle", &Self::GetFontStyle, &Self::SetFontStyle, Stored | Script)
        .Property("alignment", &Self::GetAlignment, &Self::SetAlignment, Stored | Script)
        .Property("lineSpacing", &Self::LineSpacing, &Self::SetLineSpacing, Stored | Script)
        .Property("richText", &Self::IsRichText, &Self::SetRichText, Stored | Script)
        .Property("horizontalOverflow", &Self::GetHorizontalOverflow, &Self::SetHorizontalOverflow, Stored | Script)
        .Property("verticalOverflow", &Self::GetVerticalOverflow, &Self::SetVerticalOverflow, Stored | Script)
        .Property("preferredWidth", &Self::PreferredWidth)
        .Property("preferredHeight", &Self::PreferredHeight);
}

}  // namespace Vessa
