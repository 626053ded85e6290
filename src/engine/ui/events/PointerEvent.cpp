/*
 * Registers the pointer record with reflection, so that its members can be reached by name.
 */
#include "engine/ui/events/PointerEvent.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"

namespace Vessa {

void PointerEvent::Describe(Type<PointerEvent>& type) {
    using Self = PointerEvent;
    // These are plain fields without setters: a handler that clears eligibleForClick or
    // useDragThreshold changes the very member that Pointer reads later in the same press. The
    // button is registered too.
    type.Constructor<>()
        .Field("pointerId", &Self::pointerId)
        .Field("button", &Self::button)
        .Field("position", &Self::position)
        .Field("delta", &Self::delta)
        .Field("pressPosition", &Self::pressPosition)
        .Field("scrollDelta", &Self::scrollDelta)
        .Field("clickCount", &Self::clickCount)
        .Field("dragging", &Self::dragging)
        .Field("eligibleForClick", &Self::eligibleForClick)
        .Field("useDragThreshold", &Self::useDragThreshold)
        .Field("pointerEnter", &Self::pointerEnter)
        .Field("hovered", &Self::hovered)
        .Field("pointerPress", &Self::pointerPress)
        .Field("pointerDrag", &Self::pointerDrag)
        .Field("pressCamera", &Self::pressCamera);
}

}  // namespace Vessa
