#pragma once

#include "ui/texts/LocalizationText.h"

/// A localized label that shows codes such as "[12]" as emoji. Each is laid out as one placeholder glyph, whose quad
/// gets the emoji's atlas cell as its second texture coordinates. It needs a material of the shader "UI/Emoji".
class EmojiText : public LocalizationText {
public:
    void SetText(std::string text) override;
    // These measure what the last mesh showed.
    float PreferredWidth() override { return MeasureText(emojiTextColor, 0); }
    float PreferredHeight() override { return MeasureText(emojiTextColor, 1); }

    void OnCanvasChanged() override;

    Event<> onTextChanged;
    /// Whether setting the text raises `onTextChanged`.
    bool generateImmediately = false;

    static void Describe(Type<EmojiText>& type);

private:
    void OnEnable() override;
    void OnPopulateMesh(UiMesh& mesh) override;
    void OpenChannel() const;

    /// The text with a placeholder for each code.
    std::string emojiTextColor;
};

/// Centres its object's text while that is one line, and aligns it left when it is more.
class EmoTextSetAlignment : public Component {
public:
    void OnTextChanged();

private:
    void OnCreate() override;
    void OnStart() override { OnTextChanged(); }

    Ref<Text> mText;
};
