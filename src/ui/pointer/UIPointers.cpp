/*
 * Decides when presses count as double clicks or long presses, and describes the pointer
 * components for the scripts. The double click needs only the times of presses. The long press
 * starts its clock on the press, checks it in each frame and uses a flag to keep the later click
 * from counting as well.
 */
#include "ui/pointer/UIPointers.h"

#include "engine/reflect/Type.h"

void UIPointerClick::Describe(Type<UIPointerClick>& type) {
    type.Field("onClick", &UIPointerClick::onClick, Stored | Script)
        .Method("OnPointerClick", &UIPointerClick::OnPointerClick);
}

void UIPointerDoubleClick::OnPointerDown(PointerEvent& event) {
    const double now = Time::PreciseUnscaledNow();
    // With an interval of 0.5, a press at 10.0 is stored, those at 10.3 and 10.45 raise the event,
    // and one at 10.6 is stored as a new first. Raising doesn't move the stored time.
    if (Interval > now - firstClicked) {
        onClick.Raise(event);
    } else {
        firstClicked = now;
    }
}

void UIPointerDoubleClick::Describe(Type<UIPointerDoubleClick>& type) {
    using Self = UIPointerDoubleClick;
    type.Field("onClick", &Self::onClick, Stored | Script)
        .Field("Interval", &Self::Interval, Stored | Script)
        .Method("OnPointerDown", &Self::OnPointerDown);
}

void UIPointerDownUp::Describe(Type<UIPointerDownUp>& type) {
    using Self = UIPointerDownUp;
    type.Field("onPressDown", &Self::onPressDown, Stored | Script)
        .Field("onPressUp", &Self::onPressUp, Stored | Script)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp);
}

void UIPointerDrag::Describe(Type<UIPointerDrag>& type) {
    using Self = UIPointerDrag;
    type.Field("onBeginDrag", &Self::onBeginDrag, Stored | Script)
        .Field("onDrag", &Self::onDrag, Stored | Script)
        .Field("onEndDrag", &Self::onEndDrag, Stored | Script)
        .Field("dragSpeed", &Self::dragSpeed, Stored | Script)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag);
}

void UIPointerLongPress::OnPointerDown(PointerEvent&) {
    timePressStarted = Time::PreciseNow();
    isPointerDown = true;
    // Cleared by the next press and not by the release, because `OnPointerClick` still needs it.
    longPressTriggered = false;
}

void UIPointerLongPress::OnPointerClick(PointerEvent&) {
    // A click that ends a long press is dropped.
    if (!longPressTriggered) onClick.Raise();
}

void UIPointerLongPress::OnFrame() {
    // Release, exit or disabling clears `isPointerDown`, so the time must pass in one unbroken
    // hold.
    if (isPointerDown && !longPressTriggered && Time::PreciseNow() - timePressStarted > durationThreshold) {
        // Set before the event, so each press raises it once at most.
        longPressTriggered = true;
        onLongPress.Raise();
    }
}

void UIPointerLongPress::Describe(Type<UIPointerLongPress>& type) {
    using Self = UIPointerLongPress;
    type.Field("durationThreshold", &Self::durationThreshold, Stored | Script)
        .Field("onLongPress", &Self::onLongPress, Stored | Script)
        .Field("onClick", &Self::onClick, Stored | Script)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnPointerExit", &Self::OnPointerExit)
        .Method("OnPointerClick", &Self::OnPointerClick);
}
