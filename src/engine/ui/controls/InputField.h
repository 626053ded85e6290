#pragma once

#include "engine/input/Input.h"
#include "engine/ui/controls/Selectable.h"

namespace Vessa {

class Text;

/// What may be typed. A password is shown as dots.
enum class InputContent { Standard, Integer, Decimal, Password };

/// One line of text that the user edits while the field is selected. Return, or a press elsewhere, ends the edit;
/// Escape also takes it back. A text that is wider than its label scrolls with the caret.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::string GetText() const;
    /// Only the character limit applies to a text that is set.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsEditing() const { return editing_; }
    void BeginEdit();
    void EndEdit();
    /// How many characters stand before the caret.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;
    void OnDeselect() override;

    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    InputContent content = InputContent::Standard;
    /// 0 for none.
    int characterLimit = 0;
    /// Gets the text, the caret's position and a typed character; gives the character to insert, or 0 to refuse it.
    Callback<char32_t(std::string, int, char32_t)> onValidateInput;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    static void Describe(Type<InputField>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence EditSteps();
    /// Pressed in this frame, or repeating.
    bool IsStruck(KeyCode key);
    void ReadKeys();
    void Insert(char32_t code);
    bool Allows(char32_t code) const;
    void Erase(int position);
    void AnnounceText();

    void ShowText();
    /// The characters that fit the label around the caret.
    std::u32string VisibleText();
    void PlaceCaret();

    std::u32string text_;
    std::string textBeforeEdit_;
    int caret_ = 0;
    int firstVisible_ = 0;
    bool editing_ = false;
    KeyCode heldKey_ = KeyCode::None;
    float nextRepeat_ = 0;
    float blinkStart_ = 0;
    Ref<SequenceRun> edit_;
    Ref<Graphic> caretGraphic_;
};

}  // namespace Vessa
