/*
 * Moves a rectangle by the pointer's steps and holds it at its parent's edges. `Begin` saves the
 * anchors and stretches them over the parent, which lets `Move` read the distances between edges
 * as offsets, and `End` puts the saved anchors back.
 */
#include "ui/pointer/RectDrag.h"

namespace {

bool IsWithinParent(Vector2 anchor) {
    return anchor.x >= 0 && anchor.x <= 1 && anchor.y >= 0 && anchor.y <= 1;
}

bool HoldAtEdges(RectTransform& rect, DragMode mode) {
    // A map's lower left corner may not pass its parent's inwards, and an object's may not pass it outwards.
    const float forbidden = mode == DragMode::Map ? 1 : mode == DragMode::Obj ? -1 : 0;
    bool held = false;
    const auto takeBack = [&](int axis, float offset) {
        Vector2 position = rect.AnchoredPosition();
        position[axis] -= offset;
        rect.SetAnchoredPosition(position);
        held = true;
    };
    for (const int axis : {0, 1}) {
        // A map whose left edge stands 12 inside its parent has an offset of 12; taking that off
        // makes the edges meet. For an object the sign is reversed.
        if (const float offset = rect.OffsetMin()[axis]; offset * forbidden > 0) takeBack(axis, offset);
        // Read after the correction above, so it sees the rectangle where it now stands.
        if (const float offset = rect.OffsetMax()[axis]; offset * forbidden < 0) takeBack(axis, offset);
    }
    return held;
}

}  // namespace

bool RectDrag::SetRtAnchorSafe(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax) {
    if (!IsWithinParent(anchorMin) || !IsWithinParent(anchorMax)) return false;
    // Both are read before the anchors change, because they depend on them, and are written back
    // afterwards.
    const Vector3 position = rect.LocalPosition();
    const Vector2 size = rect.Size();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSize(size);
    rect.SetLocalPosition(position);
    return true;
}

void RectDrag::Begin(RectTransform& rect, Vector2 pointer) {
    lastPos = pointer;
    // Only the first call of a drag saves the anchors. A repeated one would save the stretched
    // ones, and `End` would restore those.
    if (!std::exchange(dragging_, true)) {
        lastAnchorMin = rect.AnchorMin();
        lastAnchorMax = rect.AnchorMax();
    }
    SetRtAnchorSafe(rect, Vector2::zero, Vector2::one);
}

bool RectDrag::Move(RectTransform& rect, Vector2 pointer, float speed, DragMode mode) {
    // Another finger's release may have ended the drag.
    if (!dragging_) Begin(rect, pointer);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + (pointer - std::exchange(lastPos, pointer)) * speed);
    return HoldAtEdges(rect, mode);
}

void RectDrag::End(RectTransform& rect) {
    // Does nothing without a drag, so a second call can't apply old anchors.
    if (std::exchange(dragging_, false)) SetRtAnchorSafe(rect, lastAnchorMin, lastAnchorMax);
}
