#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class RectMask;
class StencilMask;

/// The usual anchorings. Each sets the anchors and puts the pivot on the same side.
enum class AnchorPreset {
    Custom,
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Stretch,
    StretchTop,
    StretchMiddle,
    StretchBottom,
    StretchLeft,
    StretchCenter,
    StretchRight
};

/// A rectangle placed within its parent's. The anchors are two points of the parent, from (0, 0) at its lower left to
/// (1, 1); the rectangle is the one between them, grown by the size delta and moved by the anchored position. Setting a
/// value that is not finite raises an `Error` and changes nothing.
class RectTransform final : public Transform {
public:
    /// The components of this object that shape what is drawn. Each enters and removes itself; all but the canvas are
    /// here only while enabled.
    struct Roles {
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        RectMask* rectMask = nullptr;
        StencilMask* stencilMask = nullptr;
    };

    /// Null for a plain transform.
    static RectTransform* Of(Transform* transform) {
        return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform)
                                                                        : nullptr;
    }
    /// A new object with a rectangle.
    static Ref<RectTransform> Create(std::string name, const Ref<Transform>& parent = nullptr);
    Ref<RectTransform> ParentRect() const { return Of(Parent().Get()); }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector3 AnchoredPosition3D() const { return Vector3::From(anchoredPosition_, LocalPosition().z); }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    /// A stretched axis also loses its size delta, and so fills the parent.
    void SetAnchorPreset(AnchorPreset preset);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size);
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPosition3D(Vector3 position);

    /// The lower-left corner from the lower anchor, and the upper-right corner from the upper one.
    Vector2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vector2 OffsetMax() const { return OffsetMin() + sizeDelta_; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// In its own space, where the pivot is the origin.
    const Rect& GetRect() const { return rect_; }
    Vector2 Size() const { return rect_.Size(); }
    /// Gives it that size under its present anchors. Axis 0 is the width.
    void SetSize(int axis, float size);
    void SetSize(Vector2 size);

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The box around it in the space of `other`.
    Rect BoundsIn(const Transform& other) const;

    /// The point of its plane that is seen at a screen point, if any. The camera is empty for an overlay canvas.
    std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint, const Ref<Camera>& camera) const;
    bool ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const;

    Roles roles;

    static void Describe(Type<RectTransform>& type);

protected:
    void OnLocalPositionSet() override;
    void OnReparented() override;
    void OnChildrenChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ParentArea() const;
    /// Where the pivot is when the anchored position is zero.
    Vector2 AnchorPoint() const;
    /// Derives the rectangle and the position, and passes a change of the rectangle on.
    void Resolve();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
    Rect rect_;
    bool resolved_ = false;
};

/// For a range-based loop over the rectangles at and above a transform, nearest first. The loop must not change the
/// hierarchy.
class RectsUpFrom {
public:
    explicit RectsUpFrom(Transform* transform) {
        while (transform && !RectTransform::Of(transform)) transform = transform->Parent().Get();
        rect_ = RectTransform::Of(transform);
    }

    RectsUpFrom begin() const { return *this; }
    std::nullptr_t end() const { return nullptr; }
    bool operator==(std::nullptr_t) const { return !rect_; }
    RectTransform& operator*() const { return *rect_; }
    void operator++() { *this = RectsUpFrom(rect_->Parent().Get()); }

private:
    RectTransform* rect_;
};

}  // namespace Vessa
