/*
 * Moves a content rectangle behind a view by drag, by wheel and by its own momentum. The drag and
 * wheel handlers place the content at once, after Correction has told them how far the wanted
 * place lies beyond the ends. OnLateFrame then measures the frame's movement: during a drag it
 * feeds the velocity, which Coast spends after the release. The change event is raised there too,
 * whoever moved the content.
 */
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>

#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Vessa {
namespace {

/// Less than this many units are rounding, not distance.
constexpr float kTinyDistance = 0.01f;
constexpr float kRestingSpeed = 1;
constexpr float kStretchEase = 0.55f;
/// How quickly the velocity follows the finger, a second.
constexpr float kVelocityResponse = 20;

/// How far content follows a pull beyond its end: ever less, and never by the view's size.
float Stretched(float pull, float viewSize) {
    // A pull of 100 in a view of 100 gives 55 / 1.55, about 35. A view without size gives 0
    // instead of a division by it.
    return viewSize > 0 ? pull * kStretchEase / (std::abs(pull) * kStretchEase / viewSize + 1) : 0;
}

}  // namespace

Rect ScrollView::ContentBounds() const {
    const Rect bounds = content->BoundsIn(View());
    // Content 40 high in a view 100 high lacks 60. With its pivot at the top the bounds grow
    // downward only, so short content rests at the top instead of leaving a gap at both ends.
    const Vector2 lack = Max(View().Size() - bounds.Size(), Vector2::zero);
    return Rect::MinMax(bounds.Min() - lack * content->Pivot(),
                        bounds.Max() + lack * (Vector2::one - content->Pivot()));
}

Vector2 ScrollView::Correction(Vector2 position) const {
    Vector2 correction;
    if (movement == ScrollMovement::Unrestricted) return correction;
    const Rect view = View().GetRect(), bounds = ContentBounds();
    const Vector2 shift = position - content->AnchoredPosition();
    for (const int axis : {0, 1}) {
        const float gapBefore = (bounds.Min() + shift - view.Min())[axis];
        const float gapAfter = (view.Max() - bounds.Max() - shift)[axis];
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // Content from 0 to 200 in a view from 0 to 100, shifted by 10, leaves a gap of 10 before
        // it and gets -10.
        correction[axis] = gapBefore > kTinyDistance ? -gapBefore : gapAfter > kTinyDistance ? gapAfter : 0;
    }
    return correction;
}

Vector2 ScrollView::NormalizedPosition() const {
    if (!content) return {};
    const Rect view = View().GetRect(), bounds = ContentBounds();
    const Vector2 hidden = bounds.Size() - view.Size(), passed = view.Min() - bounds.Min();
    // With 200 units hidden and 50 passed the result is 0.25. It is not clamped, so stretched
    // content can read below 0 or above 1. Content that fits reads as left and top.
    return {hidden.x > kTinyDistance ? passed.x / hidden.x : 0, hidden.y > kTinyDistance ? passed.y / hidden.y : 1};
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    LayoutRebuilder::RebuildMarked();  // The content may have been filled in this frame.
    if (!content) return;
    const Rect view = View().GetRect(), bounds = ContentBounds();
    Vector2 moved = content->AnchoredPosition();
    // The write goes past MoveContent, so it also works on an axis the user cannot scroll.
    moved[axis] += (view.Min() - (bounds.Size() - view.Size()) * position - bounds.Min())[axis];
    // Otherwise Coast would carry the content away from the place just set.
    velocity[axis] = 0;
    content->SetAnchoredPosition(moved);
}

void ScrollView::MoveContent(Vector2 position) {
    const Vector2 now = content->AnchoredPosition();
    if (position.IsFinite())
        content->SetAnchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
}

void ScrollView::OnDragPossible(PointerEvent& event) {
    if (event.button == PointerButton::Left) velocity = {};
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    const std::optional<Vector2> point = View().ScreenPointToLocal(event.position, event.pressCamera);
    if (point && content && event.button == PointerButton::Left) {
        // OnDrag works from these two starts and not from step to step, so the stretch of one
        // frame does not distort the next. A second pointer that begins a drag takes over.
        drag_ = Drag{event.pointerId, *point, content->AnchoredPosition()};
    }
}

void ScrollView::OnDrag(PointerEvent& event) {
    const std::optional<Vector2> point = View().ScreenPointToLocal(event.position, event.pressCamera);
    if (!point || !content || !drag_ || drag_->pointerId != event.pointerId) return;

    const Vector2 wanted = drag_->contentStart + *point - drag_->pointerStart;
    const Vector2 correction = Correction(wanted);
    Vector2 position = wanted + correction;
    if (movement == ScrollMovement::Elastic) {
        // The correction points back to the end, so subtracting its eased form leaves the content
        // that far beyond the end.
        position -= {Stretched(correction.x, View().Size().x), Stretched(correction.y, View().Size().y)};
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (drag_ && drag_->pointerId == event.pointerId) drag_.reset();
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (!content) return;
    const Vector2 notches = vertical ? -event.scrollDelta : Vector2{event.scrollDelta.y - event.scrollDelta.x, 0};
    const Vector2 position = content->AnchoredPosition() + notches * scrollSensitivity;
    velocity = {};
    // The full correction applies even to Elastic, so the wheel never stretches the content.
    MoveContent(position + Correction(position));
}

void ScrollView::OnDisable() {
    drag_.reset();
    velocity = {};
}

void ScrollView::OnLateFrame() {
    const float seconds = Time::UnscaledDelta();
    if (!content || seconds <= 0) return;
    if (!drag_) Coast(seconds);

    const Vector2 position = content->AnchoredPosition();
    // The first frame has no earlier position and counts as no movement. The new one is stored
    // before the event, so a handler's own move is announced a frame later.
    const Vector2 moved = position - std::exchange(lastPosition_, position).value_or(position);
    if (drag_) velocity = Math::Lerp(velocity, moved / seconds, seconds * kVelocityResponse);
    if (moved != Vector2::zero) onValueChanged.Raise(NormalizedPosition());
}

void ScrollView::Coast(float seconds) {
    Vector2 position = content->AnchoredPosition();
    const Vector2 correction = Correction(position);
    if (correction == Vector2::zero && velocity == Vector2::zero) return;

    for (const int axis : {0, 1}) {
        if (movement == ScrollMovement::Elastic && correction[axis] != 0) {
            const float end = position[axis] + correction[axis];
            position[axis] = Math::SmoothDamp(position[axis], end, velocity[axis], elasticity, seconds);
        } else {
            // The power makes the loss independent of the frame rate: at 0.135, a speed of 1000
            // falls to 135 after a second, however many frames that took.
            velocity[axis] *= std::pow(Math::Clamp01(decelerationRate), seconds);
            position[axis] += velocity[axis] * seconds;
        }
        // The negated test also clears a velocity that is NaN.
        if (!(std::abs(velocity[axis]) >= kRestingSpeed)) velocity[axis] = 0;
    }
    MoveContent(movement == ScrollMovement::Clamped ? position + Correction(position) : position);
}

void ScrollView::Describe(Type<ScrollView>& type) {
    using Self = ScrollView;
    type.Requires<RectTransform>()
        .Field("content", &Self::content, Stored | Script)
        .Field("viewport", &Self::viewport, Stored | Script)
        .Field("horizontal", &Self::horizontal, Stored | Script)
        .Field("vertical", &Self::vertical, Stored | Script)
        .Field("movement", &Self::movement, Stored | Script)
        .Field("elasticity", &Self::elasticity, Stored | Script)
        .Field("decelerationRate", &Self::decelerationRate, Stored | Script)
        .Field("scrollSensitivity", &Self::scrollSensitivity, Stored | Script)
        .Field("onValueChanged", &Self::onValueChanged, Stored | Script)
        .Field("velocity", &Self::velocity)
        .Property(
            "horizontalNormalizedPosition", [](Self& self) { return self.NormalizedPosition().x; },
            [](Self& self, float position) { self.SetNormalizedPosition(0, position); })
        .Property(
            "verticalNormalizedPosition", [](Self& self) { return self.NormalizedPosition().y; },
            &Self::SetVerticalNormalizedPosition);
}

}  // namespace Vessa
