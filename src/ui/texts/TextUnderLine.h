#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Text.h"

/// Puts an image under each line of its object's label, and makes them anew when the number of characters changes.
class TextUnderLine : public Component {
public:
    Color lineColor;
    float lineHeight = 2;
    /// To the right and downwards.
    float lineOffsetX = 0;
    float lineOffsetY = 0;

    static void Describe(Type<TextUnderLine>& type);

private:
    void OnStart() override { _text = GetComponent<Text>(); }
    void OnFrame() override;

    void Rebuild();
    /// `start` is the line's lower left corner, in the label's space.
    void AddUnderline(Vector2 start, float width) const;

    Ref<Text> _text;
    std::size_t _curCharacterCount = 0;
};
