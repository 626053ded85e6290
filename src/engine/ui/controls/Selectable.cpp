/*
 * Folds a control's flags into one SelectionState and shows it as a tint or a sprite on the target
 * graphic. Each handler changes its flag and then calls ShowCurrentState, which works the state
 * out anew. Which object is selected is decided by EventSystem: Select only asks it, and selected_
 * follows when OnSelect or OnDeselect comes back.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"

namespace Vessa {

void StateColors::Describe(Type<StateColors>& type) {
    type.Field("normal", &StateColors::normal, Stored | Script)
        .Field("highlighted", &StateColors::highlighted, Stored | Script)
        .Field("pressed", &StateColors::pressed, Stored | Script)
        .Field("selected", &StateColors::selected, Stored | Script)
        .Field("disabled", &StateColors::disabled, Stored | Script)
        .Field("fadeDuration", &StateColors::fadeDuration, Stored | Script);
}

void StateSprites::Describe(Type<StateSprites>& type) {
    type.Field("highlighted", &StateSprites::highlighted, Stored | Script)
        .Field("pressed", &StateSprites::pressed, Stored | Script)
        .Field("selected", &StateSprites::selected, Stored | Script)
        .Field("disabled", &StateSprites::disabled, Stored | Script);
}

void Selectable::SetInteractable(bool interactable) {
    if (!Change(interactable_, interactable)) return;
    // A disabled control must not stay selected, or Return would still be sent to it. The call
    // comes back through OnDeselect, which clears selected_.
    if (!interactable && selected_) EventSystem::Select(nullptr);
    ShowCurrentState();
}

SelectionState Selectable::CurrentState() const {
    if (!interactable_ || !CanvasGroup::EffectOn(GetTransform()).interactable) return SelectionState::Disabled;
    // The order of the tests is the priority. A control that was clicked shows Pressed, then
    // Highlighted after the release, and Selected once the pointer has left.
    if (pressed_) return SelectionState::Pressed;
    if (pointedAt_) return SelectionState::Highlighted;
    return selected_ ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem::Select(Owner());
}

void Selectable::OnPointerEnter(PointerEvent&) {
    pointedAt_ = true;
    ShowCurrentState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    pointedAt_ = false;
    ShowCurrentState();
}

void Selectable::OnPointerDown(PointerEvent& event) {
    if (!Accepts(event)) return;
    // Set before Select, because OnSelect shows the state again and has to find the control
    // pressed.
    pressed_ = true;
    ShowCurrentState();
    Select();
}

void Selectable::OnPointerUp(PointerEvent& event) {
    // Only the button is checked, not Accepts, so a control that was disabled during the press
    // still lets go.
    if (event.button != PointerButton::Left) return;
    pressed_ = false;
    ShowCurrentState();
}

void Selectable::OnSelect() {
    selected_ = true;
    ShowCurrentState();
}

void Selectable::OnDeselect() {
    selected_ = false;
    ShowCurrentState();
}

void Selectable::ShowState(SelectionState state, bool instant) {
    if (!targetGraphic) return;
    const int index = static_cast<int>(state);
    if (transition == Transition::ColorTint) {
        // Both tables are indexed by SelectionState and must keep its order.
        const Color tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.selected, colors.disabled};
        targetGraphic->FadeTint(At(tints, index), instant ? 0 : colors.fadeDuration);
    } else if (const Ref<Image> image = Cast<Image>(targetGraphic); image && transition == Transition::SpriteSwap) {
        // Normal has no sprite of its own; the null takes the override away.
        const Ref<Sprite> swaps[] = {nullptr, sprites.highlighted, sprites.pressed, sprites.selected, sprites.disabled};
        image->SetOverrideSprite(At(swaps, index));
    }
}

void Selectable::ShowCurrentState() {
    if (IsActiveAndEnabled()) ShowState(CurrentState(), false);
}

void Selectable::FlashPressed() {
    if (IsUsable()) StartSequence(FlashPressedSteps());
}

Sequence Selectable::FlashPressedSteps() {
    // Only the look changes, not pressed_, so any state shown during the wait ends the flash
    // early.
    ShowState(SelectionState::Pressed, false);
    co_await UnscaledSeconds(colors.fadeDuration);
    // Worked out after the wait, since the pointer or the selection may have changed meanwhile.
    ShowCurrentState();
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ShowState(CurrentState(), true);
}

void Selectable::OnDisable() {
    // Has to come before the flags are cleared, because selected_ tells whether the selection is
    // this control's to give up.
    if (selected_) EventSystem::Select(nullptr);
    pointedAt_ = pressed_ = selected_ = false;
    ShowState(SelectionState::Normal, true);
}

void Selectable::Describe(Type<Selectable>& type) {
    using Self = Selectable;
    type.Requires<RectTransform>()
        .Field("targetGraphic", &Self::targetGraphic, Stored | Script)
        .Field("transition", &Self::transition, Stored | Script)
        .Field("colors", &Self::colors, Stored | Script)
        .Field("sprites", &Self::sprites, Stored | Script)
        .Property("interactable", &Self::IsInteractable, &Self::SetInteractable, Stored | Script)
        .Method("IsUsable", &Self::IsUsable)
        .Method("Select", &Self::Select);
}

}  // namespace Vessa
