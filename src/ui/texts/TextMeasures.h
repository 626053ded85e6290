#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/LayoutElement.h"

class TextExtend {
public:
    /// The width of `str` in pixels; -1 without a font, or when a character has no glyph.
    static int GetFontLen(const Ref<Font>& font, int fontsize, std::string_view str, FontStyle fontstyle);
    /// In the label's font, size and style.
    static int GetFontLenByText(const Ref<Text>& text, std::string_view str);

    static void Describe(Type<TextExtend>& type);
};

/// Asks the layout for the size that its object's label would like, up to a maximum.
class TextLayoutElement : public LayoutElement {
public:
    float PreferredWidth() override;
    float PreferredHeight() override;

    /// A negative one leaves that axis to the object's other elements.
    float maxWidth = -1;
    float maxHeight = -1;

    static void Describe(Type<TextLayoutElement>& type);
};
