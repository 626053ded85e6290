/*
 * Derives a rectangle and a local position from anchors, pivot, size delta and anchored position,
 * relative to the parent's rectangle. Setters check their input, store it and end in Resolve,
 * which passes a changed rectangle on to the children and then notifies the components. Positions
 * set from outside take the reverse way through OnLocalPositionSet. A parent without a rectangle
 * counts as an empty one, so anchors then have no effect.
 */
#include "engine/ui/canvas/RectTransform.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Vessa {
namespace {

/// The anchors of each preset after `Custom`.
constexpr Rect kPresets[] = {{0, 1, 0, 0},       {0.5f, 1, 0, 0}, {1, 1, 0, 0},    {0, 0.5f, 0, 0},
                             {0.5f, 0.5f, 0, 0}, {1, 0.5f, 0, 0}, {0, 0, 0, 0},    {0.5f, 0, 0, 0},
                             {1, 0, 0, 0},       {0, 0, 1, 1},    {0, 1, 1, 0},    {0, 0.5f, 1, 0},
                             {0, 0, 1, 0},       {0, 0, 0, 1},    {0.5f, 0, 0, 1}, {1, 0, 0, 1}};

Vector2 Checked(Vector2 value) {
    if (!value.IsFinite()) throw Error(Format("A rectangle cannot take the value {0}", value));
    return value;
}

/// The inverse of the world matrix, which a scale of (x, y, 0) does not have although its plane is sound.
Matrix4x4 WorldToPlane(const Transform& transform) {
    Matrix4x4 toWorld = transform.LocalToWorld();
    // A zero third column would make the matrix singular. The forward direction stands in for it
    // and leaves points of the plane where they are.
    if (toWorld.columns[2].XYZ() == Vector3::zero) toWorld.columns[2] = Vector4::From(transform.Forward(), 0);
    return toWorld.Inverse();
}

}  // namespace

Ref<RectTransform> RectTransform::Create(std::string name, const Ref<Transform>& parent) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // One test covers both, since a sum with an infinite or NaN part is not finite. It comes
    // before the assignments, so a throw changes nothing.
    Checked(min + max);
    anchorMin_ = min;
    anchorMax_ = max;
    Resolve();
}

void RectTransform::SetAnchorPreset(AnchorPreset preset) {
    if (preset == AnchorPreset::Custom) return;
    const Rect anchors = At(kPresets, static_cast<int>(preset) - 1);
    pivot_ = anchors.Center();
    // Drops the size delta on a stretched axis and keeps it on the other. Anchors from (0, 1) to
    // (1, 1) turn a delta of (100, 30) into (0, 30), with the pivot at (0.5, 1).
    sizeDelta_ = sizeDelta_ * (Vector2::one - anchors.Size());
    SetAnchors(anchors.Min(), anchors.Max());
}

void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = Checked(pivot);
    Resolve();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    sizeDelta_ = Checked(size);
    Resolve();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = Checked(position);
    Resolve();
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    // Tested ahead of the depth, which would otherwise already be set when the second setter
    // throws.
    Checked(position.XY());
    SetLocalPosition(Vector3::From(LocalPosition().XY(), position.z));
    SetAnchoredPosition(position.XY());
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta_ = Checked(max - min);
    // Offsets of 10 and -10 give a delta of -20 and, with a pivot of 0.5, an anchored position of
    // 0.
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

// Solves the size formula of Resolve for the delta: in a parent 400 wide with anchors at 0 and 1,
// a width of 300 needs a delta of -100. The size is not kept when the parent changes later.
void RectTransform::SetSize(int axis, float size) {
    Vector2 delta = sizeDelta_;
    delta[axis] = size - (ParentArea().Size() * (anchorMax_ - anchorMin_))[axis];
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeDelta(size - ParentArea().Size() * (anchorMax_ - anchorMin_));
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    return {TransformPoint({rect_.x, rect_.y}), TransformPoint({rect_.x, rect_.YMax()}),
            TransformPoint({rect_.XMax(), rect_.YMax()}), TransformPoint({rect_.XMax(), rect_.y})};
}

// The upright box around the rectangle as seen in the other's plane; a square of 100 turned by 45
// degrees gives about 141 each way.
Rect RectTransform::BoundsIn(const Transform& other) const {
    const Bounds own{Vector3::From(rect_.Center()), Vector3::From(rect_.Size())};
    const Bounds seen = own.Transformed(WorldToPlane(other) * LocalToWorld());
    return Rect::MinMax(seen.Min().XY(), seen.Max().XY());
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPoint, const Ref<Camera>& camera) const {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{Vector3::From(screenPoint)};
    const Matrix4x4 toLocal = WorldToPlane(*this);
    const Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    // The ray runs parallel to the plane and never meets it at a single point.
    if (direction.z == 0) return std::nullopt;

    // The plane is z = 0 in local space: from a depth of -5 with a direction of 0.5, the distance
    // is 10. A negative one lies behind the camera and is refused; without a camera the plane may
    // lie on either side.
    const float distance = -origin.z / direction.z;
    const Vector2 point = (origin + direction * distance).XY();
    if ((camera && distance < 0) || !point.IsFinite()) return std::nullopt;
    return point;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Ref<Camera>& camera) const {
    const std::optional<Vector2> point = ScreenPointToLocal(screenPoint, camera);
    return point && rect_.Contains(*point);
}

void RectTransform::OnLocalPositionSet() {
    anchoredPosition_ = LocalPosition().XY() - AnchorPoint();
}

void RectTransform::OnReparented() {
    // The first time, the local position is taken over as the anchored one. Later the anchored
    // position is kept, and the object moves with its new parent's anchors.
    if (!std::exchange(resolved_, true)) anchoredPosition_ = LocalPosition().XY();
    Resolve();
}

void RectTransform::OnChildrenChanged() {
    Canvas::Invalidate(*this);
    LayoutRebuilder::Mark(*this);
}

void RectTransform::OnEnable() {
    LayoutRebuilder::Mark(*this);
}

void RectTransform::OnDisable() {
    LayoutRebuilder::Mark(*this);
}

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = Of(Parent().Get());
    return parent ? parent->rect_ : Rect();
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentArea();
    return parent.Min() + parent.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// In a parent of (-200, -100, 400, 200), full anchors, a delta of (-20, -20) and a centered pivot
// give a size of 380 x 180, a rectangle from (-190, -90) and a position of (0, 0).
void RectTransform::Resolve() {
    const Vector2 size = ParentArea().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Vector3 position = Vector3::From(AnchorPoint() + anchoredPosition_, LocalPosition().z);
    const Rect rect{-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    // Finite inputs can still overflow together; the last good rectangle and position then stay.
    if (!position.IsFinite() || !rect.Max().IsFinite()) return;

    PlaceAt(position);
    // Children depend on this rectangle and not on the position, so a mere move ends here. It also
    // ends the recursion early.
    if (std::exchange(rect_, rect) == rect) return;

    // Children settle before this object's components hear of the change. Their callbacks may
    // alter the list or destroy this object, hence the index and the IsAlive test below.
    for (std::size_t i = 0; i < Children().size(); ++i) {
        if (RectTransform* child = Of(Children()[i].Get())) child->Resolve();
    }
    if (!IsAlive() || !Owner().IsActiveInHierarchy()) return;
    LayoutRebuilder::Mark(*this);
    Owner().Notify<UiComponent>([](UiComponent& component) { component.OnRectChanged(); });
}

// The preset reads as Custom, which SetAnchorPreset ignores, so copying that property changes
// nothing.
void RectTransform::Describe(Type<RectTransform>& type) {
    using Self = RectTransform;
    // Shorthands first, so that a copy ends with the exact values.
    type.Property(
            "anchor", [](Self&) { return AnchorPreset::Custom; }, &Self::SetAnchorPreset, Stored)
        .Property("anchorMin", &Self::AnchorMin, &Self::SetAnchorMin, Stored | Script)
        .Property("anchorMax", &Self::AnchorMax, &Self::SetAnchorMax, Stored | Script)
        .Property("pivot", &Self::Pivot, &Self::SetPivot, Stored | Script)
        .Property("offsetMin", &Self::OffsetMin, &Self::SetOffsetMin, Stored | Script)
        .Property("offsetMax", &Self::OffsetMax, &Self::SetOffsetMax, Stored | Script)
        .Property("sizeDelta", &Self::SizeDelta, &Self::SetSizeDelta, Stored | Script)
        .Property("anchoredPosition", &Self::AnchoredPosition, &Self::SetAnchoredPosition, Stored | Script)
        .Property("anchoredPosition3D", &Self::AnchoredPosition3D, &Self::SetAnchoredPosition3D)
        .Property("rect", &Self::GetRect)
        .Method("SetAnchorPreset", &Self::SetAnchorPreset)
        .Method("SetSize", Overload<int, float>(&Self::SetSize))
        .Method("SetSize", Overload<Vector2>(&Self::SetSize))
        .Method("GetWorldCorners",
                [](Self& self) {
                    const auto corners = self.WorldCorners();
                    return std::vector(corners.begin(), corners.end());
                })
        .Method("ScreenPointToLocal", &Self::ScreenPointToLocal)
        .Method("ContainsScreenPoint", &Self::ContainsScreenPoint);
}

}  // namespace Vessa
