/*
 * Hands the button, toggle, dropdown and raycast controls to the engine's type registry in one
 * call.
 */
#include "ui/controls/UiControlTypes.h"

#include "engine/reflect/Type.h"
#include "ui/controls/ButtonEx.h"
#include "ui/controls/ButtonScale.h"
#include "ui/controls/DropdownEx.h"
#include "ui/controls/EmptyRaycast.h"
#include "ui/controls/Toggles.h"

void RegisterUiControlTypes() {
    Register<ButtonEx, LongPressButton, UIFunctionBtn, GameMain::ButtonScale, GameMain::ButtonClickScale, ToggleEx,
             ToggleExtension, ToggleScaleAnim, ToggleSelectObject, DropdownEx, NoDrawingRayCast>();
    // Its description is written in place and lists no members.
    Register<EmptyRaycast>([](Type<EmptyRaycast>& type) { type.Exposed(); });
}
