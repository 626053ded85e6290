#pragma once

#include "engine/text/TextGenerator.h"
#include "engine/ui/graphics/Graphic.h"

namespace Vessa {

/// A label. Its glyphs are drawn at the size that they have on the screen, on whole pixels.
class Text : public Graphic, public ILayoutElement {
public:
    /// Layout and drawing read the text through this.
    virtual const std::string& GetText() { return text_; }
    virtual void SetText(std::string text);

    /// The default font unless another was set.
    Ref<Font> GetFont() const { return style_.font ? style_.font : Font::Default(); }
    void SetFont(const Ref<Font>& font) { ChangeAll(style_.font, font); }
    int FontSize() const { return style_.fontSize; }
    void SetFontSize(int size) { ChangeAll(style_.fontSize, size); }
    FontStyle GetFontStyle() const { return style_.fontStyle; }
    void SetFontStyle(FontStyle style) { ChangeAll(style_.fontStyle, style); }
    Alignment GetAlignment() const { return style_.alignment; }
    void SetAlignment(Alignment alignment) { ChangeAll(style_.alignment, alignment); }
    float LineSpacing() const { return style_.lineSpacing; }
    void SetLineSpacing(float spacing) { ChangeAll(style_.lineSpacing, spacing); }
    bool IsRichText() const { return style_.richText; }
    void SetRichText(bool rich) { ChangeAll(style_.richText, rich); }
    HorizontalOverflow GetHorizontalOverflow() const { return style_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow overflow) { ChangeAll(style_.horizontalOverflow, overflow); }
    VerticalOverflow GetVerticalOverflow() const { return style_.verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow) { ChangeAll(style_.verticalOverflow, overflow); }

    virtual float PreferredWidth() { return MeasureText(GetText(), 0); }
    /// At its present width.
    virtual float PreferredHeight() { return MeasureText(GetText(), 1); }
    LayoutSize Measure(int axis) override { return {0, axis == 0 ? PreferredWidth() : PreferredHeight()}; }

    /// The generator works in pixels; divide by this for the label's own units.
    float PixelsPerUnit() const;
    /// For the label's present rectangle.
    TextSettings GenerationSettings() const;
    /// Holds the lines and the characters of the mesh that was built last.
    TextGenerator& Generator() { return generator_; }

    Ref<Texture> MainTexture() const override;
    bool SnapsToPixels() const override { return true; }
    void OnCanvasChanged() override { SetAllDirty(); }

    static void Describe(Type<Text>& type);

protected:
    void OnPopulateMesh(UiMesh& mesh) override { AddGlyphs(GetText(), mesh); }
    /// Generates `text` in the label's style and adds one quad for each of the generator's.
    void AddGlyphs(std::string_view text, UiMesh& mesh);
    /// The width (axis 0) or the height that `text` would like in the label's style, in units.
    float MeasureText(std::string_view text, int axis);

    std::string text_;

private:
    TextSettings style_;
    TextGenerator generator_;
    /// One for each axis, so that each keeps its result.
    std::array<TextGenerator, 2> measurers_;
};

}  // namespace Vessa
