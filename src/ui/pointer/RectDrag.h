#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/canvas/RectTransform.h"

/// A map keeps covering its parent; an object stays inside it.
enum class DragMode { Map, Obj };

/// One rectangle following the pointer. Meanwhile its anchors are stretched over its parent, so that its offsets are
/// the distances between their edges.
class RectDrag {
public:
    /// Changes the anchors without moving or resizing the rectangle. False, and nothing changes, for an anchor
    /// outside the parent.
    static bool SetRtAnchorSafe(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax);

    /// During a drag, it goes on from that point.
    void Begin(RectTransform& rect, Vector2 pointer);
    /// True when an edge of the parent held the rectangle back.
    bool Move(RectTransform& rect, Vector2 pointer, float speed, DragMode mode);
    void End(RectTransform& rect);

private:
    bool dragging_ = false;
    Vector2 lastAnchorMin;
    Vector2 lastAnchorMax;
    Vector2 lastPos;
};
