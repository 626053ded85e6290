/*
 * Edits a text kept as code points and shows the stretch of it that fits the label. `BeginEdit`
 * starts a sequence that reads the keys each frame and blinks the caret; submitting again,
 * deselecting, disabling and Escape lead to `EndEdit`. Changes of the text go through
 * `SetCaretPosition`, which keeps the caret in range and redraws. Redrawing first chooses the
 * visible stretch, then places the caret within it, and `firstVisible_` links the two.
 */
#include "engine/ui/controls/InputField.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"
#include "engine/ui/graphics/Text.h"

namespace Vessa {
namespace {

constexpr float kFirstRepeat = 0.4f;
constexpr float kNextRepeat = 0.04f;
constexpr float kBlinkPeriod = 1;
constexpr float kCaretWidth = 2;
constexpr char32_t kPasswordDot = U'•';

}  // namespace

std::string InputField::GetText() const {
    return ToUtf8(text_);
}

void InputField::SetText(std::string_view text) {
    const std::u32string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) onValueChanged.Raise(GetText());
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = ToUtf32(text);
    // Line breaks and tabs go as well. The limit is applied to what remains, in code points, and 0
    // means no limit.
    std::erase_if(text_, [](char32_t code) { return code < ' '; });
    if (characterLimit > 0 && std::ssize(text_) > characterLimit) text_.resize(characterLimit);
    SetCaretPosition(caret_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = Math::Clamp(position, 0, static_cast<int>(text_.size()));
    blinkStart_ = Time::UnscaledNow();
    if (IsActiveAndEnabled()) ShowText();
}

void InputField::BeginEdit() {
    if (editing_ || !IsUsable()) return;
    Select();
    // Asked again, since selecting the field may have changed the answer.
    if (!IsUsable()) return;
    editing_ = true;
    textBeforeEdit_ = GetText();
    // Follows the setting of `editing_`, without which drawing would not place the caret.
    SetCaretPosition(static_cast<int>(text_.size()));
    edit_ = StartSequence(EditSteps());
}

void InputField::EndEdit() {
    // Clearing the flag first makes a second call do nothing, so `onEndEdit` is raised once for
    // each edit.
    if (!std::exchange(editing_, false)) return;
    StopSequence(edit_);
    firstVisible_ = 0;
    ShowText();
    onEndEdit.Raise(GetText());
}

void InputField::OnPointerClick(PointerEvent& event) {
    if (!Accepts(event)) return;
    // Kept because `BeginEdit` moves the caret to the end and may scroll the text, while the click
    // refers to the view before that.
    const int firstVisible = firstVisible_;
    BeginEdit();
    if (!textComponent || !editing_) return;
    const auto point = textComponent->GetRectTransform().ScreenPointToLocal(event.position, event.pressCamera);
    if (!point) return;
    // The label's generator still holds what the user saw when pressing.
    const std::vector<CharacterPlace>& places = textComponent->Generator().Characters();
    const float x = point->x * textComponent->PixelsPerUnit();
    // Counts the characters whose middle lies left of the click. With characters 10 wide and a
    // click at 16, the middles 5 and 15 are passed, so the caret goes after the second visible
    // character.
    const auto passed =
        std::ranges::count_if(places, [&](auto& place) { return place.cursor.x + place.width / 2 < x; });
    firstVisible_ = firstVisible;
    SetCaretPosition(firstVisible + static_cast<int>(passed));
}

void InputField::OnSubmit() {
    if (editing_) {
        EndEdit();
    } else {
        BeginEdit();
    }
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEdit();
}

Sequence InputField::EditSteps() {
    while (editing_) {
        co_await NextFrame();
        Guarded([this] { ReadKeys(); });
        const bool lit = Math::Repeat(Time::UnscaledNow() - blinkStart_, kBlinkPeriod) < kBlinkPeriod / 2;
        // Reading the keys may have ended the edit, and the caret must then stay dark whatever the
        // blink says.
        if (caretGraphic_) caretGraphic_->SetEnabled(editing_ && lit);
    }
}

// True when the key goes down, again after 0.4 seconds, and then at most every 0.04 seconds while
// it is held. Only the key struck last repeats: a press at 10.0 strikes again from 10.4.
bool InputField::IsStruck(KeyCode key) {
    const bool first = Input::GetKeyDown(key);
    if (!first && (key != heldKey_ || !Input::GetKey(key) || Time::UnscaledNow() < nextRepeat_)) return false;
    heldKey_ = key;
    nextRepeat_ = Time::UnscaledNow() + (first ? kFirstRepeat : kNextRepeat);
    return true;
}

void InputField::ReadKeys() {
    for (const char32_t code : ToUtf32(Input::TypedText())) Insert(code);
    if (IsStruck(KeyCode::Backspace)) Erase(caret_ - 1);
    if (IsStruck(KeyCode::Delete)) Erase(caret_);
    if (IsStruck(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (IsStruck(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
    if (IsStruck(KeyCode::Home)) SetCaretPosition(0);
    if (IsStruck(KeyCode::End)) SetCaretPosition(static_cast<int>(text_.size()));
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before the edit ends, so `onEndEdit` passes on the old text.
        SetText(textBeforeEdit_);
        EndEdit();
    }
}

// Judges typed characters only; text set through `SetText` is not held to the number formats.
bool InputField::Allows(char32_t code) const {
    if (code < ' ' || (characterLimit > 0 && std::ssize(text_) >= characterLimit)) return false;
    if (content != InputContent::Integer && content != InputContent::Decimal) return true;
    // Nothing may go in front of a minus sign, be it a digit or a second minus.
    if (caret_ == 0 && text_.starts_with(U'-')) return false;
    if (code == '.') return content == InputContent::Decimal && text_.find(U'.') == std::u32string::npos;
    return code == '-' ? caret_ == 0 : code >= '0' && code <= '9';
}

void InputField::Insert(char32_t code) {
    // The callback may replace the character, or refuse it by returning a code below the space,
    // which `Allows` rejects. It may also end the edit, hence the test of `editing_` after it.
    if (onValidateInput) code = onValidateInput(GetText(), caret_, code);
    if (!editing_ || !Allows(code)) return;
    text_.insert(caret_++, 1, code);
    AnnounceText();
}

void InputField::Erase(int position) {
    // Makes Backspace at the start (position -1) and Delete at the end do nothing.
    if (position < 0 || position >= std::ssize(text_)) return;
    text_.erase(position, 1);
    caret_ = position;
    AnnounceText();
}

void InputField::AnnounceText() {
    SetCaretPosition(caret_);
    onValueChanged.Raise(GetText());
}

void InputField::ShowText() {
    if (placeholder) placeholder->SetEnabled(text_.empty());
    if (!textComponent) return;
    textComponent->SetRichText(false);  // What the user types is never markup.
    textComponent->SetHorizontalOverflow(HorizontalOverflow::Overflow);
    textComponent->SetText(ToUtf8(VisibleText()));
    // Needs the label's new text and the `firstVisible_` that `VisibleText` has just chosen.
    if (editing_) PlaceCaret();
    if (caretGraphic_) caretGraphic_->SetEnabled(editing_);
}

std::u32string InputField::VisibleText() {
    // One dot for each code point, so caret positions hold for the dots too.
    const std::u32string shown = content == InputContent::Password ? std::u32string(text_.size(), kPasswordDot) : text_;
    const TextSettings settings = textComponent->GenerationSettings();
    TextGenerator generator;
    generator.Populate(ToUtf8(shown), settings);
    const auto fits = [&](int from, int to) {
        const std::vector<CharacterPlace>& places = generator.Characters();
        return At(places, to).cursor.x - At(places, from).cursor.x <= settings.extents.x * settings.scaleFactor;
    };

    const int length = static_cast<int>(shown.size());
    const int needed = editing_ ? caret_ : 0;
    // The view moves left to the caret, or right until the caret fits, then back while the rest of
    // the text still fits, so erasing leaves no needless gap. With ten characters 10 wide, room
    // for 50 and the caret at 8, it moves from 0 to 3 and shows characters 3 to 7.
    firstVisible_ = std::min(firstVisible_, needed);
    while (firstVisible_ < needed && !fits(firstVisible_, needed)) ++firstVisible_;
    while (firstVisible_ > 0 && fits(firstVisible_ - 1, length)) --firstVisible_;
    int end = needed;
    while (end < length && fits(firstVisible_, end + 1)) ++end;
    return shown.substr(firstVisible_, end - firstVisible_);
}

void InputField::PlaceCaret() {
    if (!caretGraphic_) {
        const Ref<SceneObject> object = RectTransform::Create("Caret", textComponent->GetTransform())->Owner();
        caretGraphic_ = object->AddComponent<Graphic>();
        caretGraphic_->raycastTarget = false;
    }
    const TextSettings settings = textComponent->GenerationSettings();
    TextGenerator generator;
    generator.Populate(textComponent->GetText(), settings);

    RectTransform& rect = caretGraphic_->GetRectTransform();
    // The generator's positions are taken from the label's pivot, so both anchors sit there;
    // dividing by the scale factor turns its pixels into units.
    rect.SetAnchors(settings.pivot, settings.pivot);
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({kCaretWidth, generator.Lines().front().height / settings.scaleFactor});
    // Places are counted within the visible text: caret 8 with 3 as the first visible is place 5.
    rect.SetAnchoredPosition(At(generator.Characters(), caret_ - firstVisible_).cursor / settings.scaleFactor);
    caretGraphic_->SetColor(settings.color);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Does nothing if a deselection has already ended the edit.
    EndEdit();
}

void InputField::Describe(Type<InputField>& type) {
    using Self = InputField;
    // The limit is listed ahead of the text because it is applied when the text is set; changing
    // it later cuts nothing by itself.
    type.Field("textComponent", &Self::textComponent, Stored | Script)
        .Field("placeholder", &Self::placeholder, Stored | Script)
        .Field("content", &Self::content, Stored | Script)
        .Field("characterLimit", &Self::characterLimit, Stored | Script)
        .Property("text", &Self::GetText, &Self::SetText, Stored | Script)
        .Field("onValueChanged", &Self::onValueChanged, Stored | Script)
        .Field("onEndEdit", &Self::onEndEdit, Stored | Script)
        .Field("onValidateInput", &Self::onValidateInput)
        .Property("caretPosition", &Self::CaretPosition, &Self::SetCaretPosition)
        .Property("isEditing", &Self::IsEditing)
        .Method("SetTextWithoutNotify", &Self::SetTextWithoutNotify)
        .Method("BeginEdit", &Self::BeginEdit)
        .Method("EndEdit", &Self::EndEdit);
}

}  // namespace Vessa
