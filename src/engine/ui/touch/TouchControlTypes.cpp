/*
 * Describes the touch controls to the reflection system: the settings and events of the stick and
 * the pad are registered as stored and open to scripts, and the state they share through their
 * base as properties.
 */
#include "engine/ui/touch/TouchControlTypes.h"

#include "engine/reflect/Type.h"
#include "engine/ui/touch/TouchControls.h"

namespace Vessa {

void TouchControl::Describe(Type<TouchControl>& type) {
    // Neither property has a setter, since both follow from the finger that the control is
    // tracking.
    type.Requires<RectTransform>()
        .Property("isTouched", &TouchControl::IsTouched)
        .Property("axis", &TouchControl::Axis);
}

void Joystick::Describe(Type<Joystick>& type) {
    type.Field("thumb", &Joystick::thumb, Stored | Script)
        .Field("deadZone", &Joystick::deadZone, Stored | Script)
        .Field("speed", &Joystick::speed, Stored | Script)
        .Field("onMoveStart", &Joystick::onMoveStart, Stored | Script)
        .Field("onMove", &Joystick::onMove, Stored | Script)
        .Field("onMoveEnd", &Joystick::onMoveEnd, Stored | Script);
}

void TouchPad::Describe(Type<TouchPad>& type) {
    type.Field("sensitivity", &TouchPad::sensitivity, Stored | Script);
}

void RegisterTouchControlTypes() {
    Register<TouchControl, Joystick, TouchPad>();
}

}  // namespace Vessa
