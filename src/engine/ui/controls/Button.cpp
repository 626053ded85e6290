/*
 * Raises one event both for an accepted click and for a submit while the button is usable.
 */
#include "engine/ui/controls/Button.h"

#include "engine/reflect/Type.h"

namespace Vessa {

void Button::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) onClick.Raise();
}

void Button::OnSubmit() {
    if (IsUsable()) onClick.Raise();
    FlashPressed();
}

void Button::Describe(Type<Button>& type) {
    type.Field("onClick", &Button::onClick, Stored | Script);
}

}  // namespace Vessa
