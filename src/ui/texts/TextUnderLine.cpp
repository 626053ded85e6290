/*
 * Draws underlines as separate images below the lines of a label. OnFrame polls the label's
 * generator and, when the character count differs from the remembered one, has Rebuild drop the
 * old images and lay out new ones from the generator's lines and characters. AddUnderline then
 * turns each measured line into a child object, placed and coloured by the stored fields.
 */
#include "ui/texts/TextUnderLine.h"

#include "engine/reflect/Type.h"
#include "engine/ui/graphics/Image.h"

namespace {

constexpr const char* kUnderlineName = "underline";

}  // namespace

void TextUnderLine::OnFrame() {
    if (!_text) return;
    // A generator that has run counts the end of the text too, so even an empty text differs from 0.
    const std::size_t count = _text->Generator().Characters().size();
    if (std::exchange(_curCharacterCount, count) != count) Rebuild();
}

void TextUnderLine::Rebuild() {
    // Children are picked by name prefix alone, so a child of this object whose name begins with
    // "underline" goes, whoever made it.
    for (const Ref<Transform>& child : GetTransform().Children()) {
        if (child->Name().starts_with(kUnderlineName)) Destroy(child->Owner());
    }
    const std::vector<TextLine> lines = _text->Generator().Lines();
    const std::vector<CharacterPlace> characters = _text->Generator().Characters();
    const float scale = _text->PixelsPerUnit();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CharacterPlace& first = At(characters, lines[i].firstCharacter);
        const CharacterPlace& last =
            i + 1 < lines.size() ? At(characters, lines[i + 1].firstCharacter - 1) : characters.back();
        // The generator's values are divided by the scale. With scale 2, a first cursor at -100
        // and a last at 80 with width 20 give a width of 100.
        AddUnderline(Vector2{first.cursor.x, first.cursor.y - lines[i].height} / scale,
                     (last.cursor.x + last.width - first.cursor.x) / scale);
    }
}

void TextUnderLine::AddUnderline(Vector2 start, float width) const {
    const Vector2 factors = AlignmentFactors(_text->GetAlignment());
    const Vector2 origin = _text->GetRectTransform().Pivot();
    const Ref<RectTransform> line = RectTransform::Create(kUnderlineName, GetTransform());
    line->SetAnchors(origin, origin);
    line->SetPivot({factors.x, 1 - factors.y});
    line->SetSizeDelta({std::trunc(width), std::trunc(lineHeight)});
    // The pivot sits at the alignment factor, so the same share of the width is added to keep the
    // left edge at the start: factor 0.5 and width 100 add 50.
    line->SetAnchoredPosition(start + Vector2{width * factors.x + lineOffsetX, -lineOffsetY});

    const Ref<Image> image = line->Owner().AddComponent<Image>();
    image->raycastTarget = false;
    image->SetColor(lineColor);
}

void TextUnderLine::Describe(Type<TextUnderLine>& type) {
    using Self = TextUnderLine;
    type.Field("lineColor", &Self::lineColor, Stored)
        .Field("lineHeight", &Self::lineHeight, Stored)
        .Field("lineOffsetX", &Self::lineOffsetX, Stored)
        .Field("lineOffsetY", &Self::lineOffsetY, Stored);
}
