/*
 * Turns one pointer's positions, presses and notches into calls on the components of scene
 * objects, all sharing one event record. MoveTo finds the topmost graphic and stores it with its
 * ancestors, nearest first, and the press, the release and the wheel pick their receivers from
 * that list, so it has to run before them. Press fixes the targets that Drag and Release then use.
 */
#include "engine/ui/events/Pointer.h"

#include <algorithm>

#include "engine/frame/Time.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiRaycast.h"

namespace Vessa {
namespace {

constexpr double kMultiClickSeconds = 0.3;

/// The nearest of the objects with an enabled component that takes these events.
template <class Interface>
Ref<SceneObject> Taker(const std::vector<Ref<SceneObject>>& objects) {
    // The empty callback does nothing; only the result of Notify matters, which tells whether a
    // component took the call.
    const auto found = std::ranges::find_if(
        objects, [](const Ref<SceneObject>& object) { return object && object->Notify<Interface>([](auto&) {}); });
    return found == objects.end() ? nullptr : *found;
}

}  // namespace

Pointer::Pointer(int id) : event_(New<PointerEvent>()) {
    event_->pointerId = id;
}

template <class Interface>
void Pointer::Send(Ref<SceneObject> object, void (Interface::*handler)(PointerEvent&)) {
    // The object is passed by value, so a handler that clears or replaces the event's fields does
    // not change who is being called.
    if (object) object->Notify<Interface>([&](Interface& receiver) { (receiver.*handler)(*event_); });
}

void Pointer::MoveTo(Vector2 position) {
    event_->delta = position - std::exchange(event_->position, position);
    const std::vector<UiHit> hits = RaycastUi(position, 1);
    hoverCamera_ = hits.empty() ? nullptr : hits[0].camera;
    Hover(hits.empty() ? nullptr : hits[0].object);
    if (pressed_ && event_->delta != Vector2::zero) Drag();
}

void Pointer::Hover(const Ref<SceneObject>& object) {
    if (object == event_->pointerEnter) return;
    std::vector<Ref<SceneObject>> now;
    for (Ref<Transform> at = object ? &object->GetTransform() : nullptr; at; at = at->Parent()) {
        now.emplace_back(at->Owner());
    }
    // The record is updated before any handler runs, so handlers see the new state. Going from one
    // child to its sibling sends an exit and an enter to those two and nothing to their common
    // parent.
    event_->pointerEnter = object;
    const std::vector<Ref<SceneObject>> before = std::exchange(event_->hovered, now);
    for (const Ref<SceneObject>& left : before) {
        if (std::ranges::count(now, left) == 0) Send(left, &IPointerExitHandler::OnPointerExit);
    }
    for (const Ref<SceneObject>& entered : now) {
        if (std::ranges::count(before, entered) == 0) Send(entered, &IPointerEnterHandler::OnPointerEnter);
    }
}

void Pointer::Press() {
    PointerEvent& event = *event_;
    pressed_ = event.eligibleForClick = event.useDragThreshold = true;
    event.dragging = false;
    event.delta = {};
    event.pressPosition = event.position;
    event.pressCamera = hoverCamera_;

    clickTarget_ = Taker<IPointerClickHandler>(event.hovered);
    const Ref<SceneObject> downTarget = Taker<IPointerDownHandler>(event.hovered);
    event.pointerPress = downTarget ? downTarget : clickTarget_;
    event.pointerDrag = Taker<IDragHandler>(event.hovered);

    const bool quick = Time::PreciseUnscaledNow() - lastPressTime_ < kMultiClickSeconds;
    // The gap runs from press to press: presses at 0, 0.2 and 0.4 s on one object count 1, 2, 3. A
    // press that nothing takes counts 1.
    event.clickCount = quick && lastPressed_ && lastPressed_ == event.pointerPress ? event.clickCount + 1 : 1;
    lastPressed_ = event.pointerPress;
    lastPressTime_ = Time::PreciseUnscaledNow();

    // Comes before OnPointerDown, so that a selection made by that handler is not undone here.
    if (Taker<ISelectHandler>(event.hovered) != EventSystem::Selected()) EventSystem::Select(nullptr);
    Send(downTarget, &IPointerDownHandler::OnPointerDown);
    Send(event.pointerDrag, &IDragHandler::OnDragPossible);
}

void Pointer::Drag() {
    PointerEvent& event = *event_;
    if (!event.pointerDrag) return;
    if (!event.dragging) {
        // Measured from the press, not per frame: with a threshold of 10, steps of 4 pixels one
        // way begin the drag at the third, at 12.
        if (event.useDragThreshold && Distance(event.position, event.pressPosition) < EventSystem::dragThreshold)
            return;
        event.dragging = true;
        Send(event.pointerDrag, &IDragHandler::OnBeginDrag);
        // A button in a list lets go once the list scrolls.
        if (event.pointerPress != event.pointerDrag) {
            event.eligibleForClick = false;
            // Emptying pointerPress keeps Release from sending a second OnPointerUp.
            Send(std::exchange(event.pointerPress, nullptr), &IPointerUpHandler::OnPointerUp);
        }
    }
    Send(event.pointerDrag, &IDragHandler::OnDrag);
}

void Pointer::Release(bool cancelled) {
    if (!std::exchange(pressed_, false)) return;
    PointerEvent& event = *event_;
    Send(event.pointerPress, &IPointerUpHandler::OnPointerUp);
    // Targets are compared, not graphics, so releasing over another child of the same button still
    // clicks. A cancelled press gets its up and end of drag, but no click.
    if (!cancelled && event.eligibleForClick && Taker<IPointerClickHandler>(event.hovered) == clickTarget_) {
        Send(clickTarget_, &IPointerClickHandler::OnPointerClick);
    }
    if (event.dragging) Send(event.pointerDrag, &IDragHandler::OnEndDrag);
    event.dragging = event.eligibleForClick = false;
    event.pointerPress = event.pointerDrag = nullptr;
}

void Pointer::Scroll(Vector2 notches) {
    event_->scrollDelta = notches;
    Send(Taker<IScrollHandler>(event_->hovered), &IScrollHandler::OnScroll);
    event_->scrollDelta = {};
}

}  // namespace Vessa
