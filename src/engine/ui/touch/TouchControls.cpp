/*
 * Turns the presses and drags of one finger into an axis value. The base class claims a finger
 * when it comes down and passes its events to the `Track` of the stick or the pad, until that
 * finger lifts or the control is disabled and `Release` clears the state.
 */
#include "engine/ui/touch/TouchControls.h"

#include <algorithm>

#include "engine/frame/Time.h"

namespace Vessa {
namespace {

constexpr float kPadTimeUnit = 1.0f / 60;

}  // namespace

void TouchControl::OnPointerDown(PointerEvent& event) {
    if (finger_) return;
    finger_ = event.pointerId;
    Track(event, {});
}

void TouchControl::OnDrag(PointerEvent& event) {
    if (finger_ == event.pointerId) Track(event, event.delta);
}

void TouchControl::OnPointerUp(PointerEvent& event) {
    if (finger_ == event.pointerId) Release();
}

void TouchControl::Release() {
    finger_.reset();
    axis_ = {};
}

void Joystick::Track(const PointerEvent& event, Vector2) {
    const RectTransform* base = RectTransform::Of(&GetTransform());
    const auto point = base ? base->ScreenPointToLocal(event.position, event.pressCamera) : std::nullopt;
    if (!point) return;
    const Rect area = base->GetRect();
    const float radius = std::max(1.0f, std::min(area.width, area.height) / 2);
    const Vector2 offset = *point - area.Center();
    // Dividing by the larger of the two caps the length at 1: with a radius of 50, a finger 25
    // away gives 0.5 and one 100 away gives 1.
    const Vector2 deflection = offset / std::max(radius, offset.Magnitude());

    axis_ = deflection.Magnitude() >= deadZone ? deflection : Vector2::zero;
    if (thumb) thumb->SetAnchoredPosition(deflection * radius);
    // Falling back into the dead zone does not end the move, so the start is raised once per
    // touch.
    if (axis_ != Vector2::zero && !std::exchange(moving_, true)) onMoveStart.Raise();
}

void Joystick::Release() {
    TouchControl::Release();
    if (thumb) thumb->SetAnchoredPosition({});
    if (std::exchange(moving_, false)) onMoveEnd.Raise();
}

void Joystick::OnFrame() {
    if (moving_) onMove.Raise(axis_);
}

void TouchPad::Track(const PointerEvent&, Vector2 delta) {
    // Ten pixels in a frame of 1/30 second come to 5 at sensitivity 1. A frame without duration
    // would divide by zero.
    if (Time::UnscaledDelta() > 0) axis_ = delta * (sensitivity * kPadTimeUnit / Time::UnscaledDelta());
}

}  // namespace Vessa
