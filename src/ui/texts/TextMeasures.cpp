/*
 * Measures strings for scripts and caps the preferred size of labels in a layout. The first part
 * adds up glyph advances without laying out any lines; the second asks the label on the same
 * object for its size and limits it.
 */
#include "ui/texts/TextMeasures.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

int TextExtend::GetFontLen(const Ref<Font>& font, int fontsize, std::string_view str, FontStyle fontstyle) {
    // A length of -1 means that the string cannot be measured, while an empty string gives 0.
    if (!font) return -1;
    double width = 0;
    for (const char32_t code : ToUtf32(str)) {
        // The default font may stand in for a missing character. One that neither font has makes
        // the whole result -1.
        if (!font->HasCharacter(code) && !Font::Default()->HasCharacter(code)) return -1;
        width += font->GetGlyph(code, fontsize, fontstyle).advance;
    }
    // Rounded once at the end: three advances of 7.5 give 23, where rounding each would give 24.
    return Math::CeilToInt(width);
}

int TextExtend::GetFontLenByText(const Ref<Text>& text, std::string_view str) {
    return text ? GetFontLen(text->GetFont(), text->FontSize(), str, text->GetFontStyle()) : -1;
}

void TextExtend::Describe(Type<TextExtend>& type) {
    type.Function("GetFontLen", &GetFontLen)
        .Defaults(FontStyle::Normal)
        .Function("GetFontLenByText", &GetFontLenByText);
}

float TextLayoutElement::PreferredWidth() {
    const Ref<Text> label = GetComponent<Text>();
    if (!label) return LayoutElement::PreferredWidth();
    // With a maximum of 300, a label that prefers 340 gets 300 and one that prefers 120 keeps 120.
    // A maximum of 0 or below is returned as it is.
    return maxWidth > 0 ? std::min(label->PreferredWidth(), maxWidth) : maxWidth;
}

float TextLayoutElement::PreferredHeight() {
    const Ref<Text> label = GetComponent<Text>();
    if (!label) return LayoutElement::PreferredHeight();
    // Follows the same rule as the width, with its own maximum.
    return maxHeight > 0 ? std::min(label->PreferredHeight(), maxHeight) : maxHeight;
}

void TextLayoutElement::Describe(Type<TextLayoutElement>& type) {
    using Self = TextLayoutElement;
    type.Field("maxWidth", &Self::maxWidth, Stored)
        .Field("maxHeight", &Self::maxHeight, Stored)
        .Property("m_OverideLayoutPriority", &Self::LayoutPriority, &Self::SetLayoutPriority, Stored);
}
