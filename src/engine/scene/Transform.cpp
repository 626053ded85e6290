/*
 * Keeps an object's place in the hierarchy and turns local poses into world ones. The local
 * position, rotation and scale are the stored truth; the world matrix and rotation are a cache
 * that Refresh fills on a read and MarkMoved marks stale after a change. World setters convert
 * into the parent's space and end in the local setters. SetParent checks first, then moves the
 * object, restores the pose if asked, and tells the components last.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/scene/ObjectTemplate.h"

namespace Vessa {
namespace {

Vector3 Finite(Vector3 value, std::string_view what) {
    if (!value.IsFinite()) throw Error(Format("a {0} must be finite, not {1}", what, value));
    return value;
}

/// An axis that the divisor has flattened keeps the fallback's value.
Vector3 DivideScale(Vector3 scale, Vector3 divisor, Vector3 fallback) {
    for (int axis = 0; axis < 3; ++axis) {
        // With a scale of (2, 2, 2), a divisor of (4, 0, 1) and a fallback of (1, 1, 1) the result
        // is (0.5, 1, 2): 2 / 0 is infinite, so y keeps its 1.
        const float quotient = scale[axis] / divisor[axis];
        if (std::isfinite(quotient)) fallback[axis] = quotient;
    }
    return fallback;
}

}  // namespace

Transform& Transform::Root() {
    return parent_ ? parent_->Root() : *this;
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPose) {
    Transform* const newParent = parent.Get();
    if (newParent == parent_) return;
    if (Owner().IsBeingDestroyed()) throw Error(Format("{0} is being destroyed", Name()));
    // Throws before anything has changed, so a refused parent leaves the hierarchy as it was.
    if (newParent) CheckNewParent(*newParent);

    // The world pose must be read before the move, since afterwards it would be worked out from
    // the new parent. The old parent is noted here too, for the broadcast at the end.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    const Ref<SceneObject> oldParent = parent_ ? &parent_->Owner() : nullptr;
    const Ref<SceneObject> parentObject = newParent ? &newParent->Owner() : nullptr;
    SceneObject& object = Owner();
    object.MoveUnder(newParent);
    OnReparented();
    if (keepWorldPose) {
        SetLocalScale(DivideScale(scale, newParent ? newParent->LossyScale() : Vector3::one, localScale_));
        SetRotation(rotation);
        const Vector3 local = newParent ? newParent->InverseTransformPoint(position) : position;
        // Under a flattened parent the point may not be finite. The old local position then stays,
        // where SetLocalPosition would throw with the move half done and the broadcasts unsent.
        if (local.IsFinite()) SetLocalPosition(local);
    }

    object.UpdateActivity();
    object.Broadcast(&Component::OnParentChanged, true);
    if (oldParent) oldParent->Broadcast(&Component::OnChildrenChanged, false);
    if (parentObject) parentObject->Broadcast(&Component::OnChildrenChanged, false);
}

void Transform::CheckNewParent(const Transform& parent) const {
    // IsChildOf counts the transform itself, so this also refuses to make it its own parent.
    if (parent.IsChildOf(*this)) throw Error(Format("{0} cannot become a child of its own descendant", Name()));
    if (parent.Owner().IsBeingDestroyed()) throw Error(Format("the parent {0} is being destroyed", parent.Name()));
    if (dynamic_cast<const ObjectTemplate*>(&Owner())) throw Error("a template has no parent: instantiate it first");
    // Levels of the moved subtree plus those from the new parent up to its root. A subtree of
    // height 3 fits below a parent on level 253 (256 in all), but not on level 254.
    int depth = Height();
    for (const Transform* above = &parent; above; above = above->parent_) ++depth;
    if (depth > kMaxDepth) throw Error("the hierarchy would be too deep");
}

int Transform::Height() const {
    int below = 0;
    for (const Ref<Transform>& child : children_) below = std::max(below, child->Height());
    return below + 1;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

Transform& Transform::GetChild(int index) const {
    return *At(children_, index);
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const Ref<Transform>& child : children_) {
        if (child->Name() != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        // Siblings may share a name. If the first "arm" has no "hand", the loop goes on to the
        // next "arm" rather than giving up.
        if (Ref<Transform> found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    const int from = SiblingIndex();
    const int to = index >= 0 && index < parent_->ChildCount() ? index : parent_->ChildCount() - 1;
    if (from == to) return;
    auto& siblings = parent_->children_;
    // The target is the index after the removal: moving A from 0 to 2 in A B C D leaves B C D,
    // then gives B C A D.
    siblings.erase(siblings.begin() + from);
    siblings.emplace(siblings.begin() + to, this);
    parent_->Owner().Broadcast(&Component::OnChildrenChanged, false);
}

std::string Transform::Path() const {
    return parent_ ? parent_->Path() + "/" + Name() : Name();
}

// Drops a value that is not finite without an error; SetLocalPosition has already raised one by
// then. An unchanged position wakes no watchers.
void Transform::PlaceAt(Vector3 localPosition) {
    if (localPosition == localPosition_ || !localPosition.IsFinite()) return;
    localPosition_ = localPosition;
    MarkMoved();
}

void Transform::SetLocalPosition(Vector3 position) {
    PlaceAt(Finite(position, "position"));
    OnLocalPositionSet();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Four components are checked as three: a NaN or an infinity in z or w survives their sum, and
    // opposite infinities add up to NaN.
    Finite({rotation.x, rotation.y, rotation.z + rotation.w}, "rotation");
    if (rotation == localRotation_) return;
    localRotation_ = rotation.Normalized();
    MarkMoved();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (Finite(scale, "scale") == localScale_) return;
    localScale_ = scale;
    MarkMoved();
}

void Transform::SetLocalEulerAngles(Vector3 angles) {
    SetLocalRotation(Quaternion::Euler(Finite(angles, "rotation")));
}

Quaternion Transform::Rotation() const {
    if (stale_) Refresh();
    return rotation_;
}

// Walks up to the root on each call and keeps no cache, so reading it does not make a stale
// transform fresh. A parent scale of (2, 2, 2) and a local one of (1, 3, 1) give (2, 6, 2).
Vector3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vector3 position) {
    // Checked before the conversion, so that the error shows the caller's value and not one in the
    // parent's space. For a root, SetLocalPosition makes the check.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(Finite(position, "position")) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetEulerAngles(Vector3 angles) {
    SetRotation(Quaternion::Euler(Finite(angles, "rotation")));
}

void Transform::Translate(Vector3 offset, Space space) {
    // The offset is only rotated, not scaled, so an object of scale 5 still moves by the offset's
    // own length in world units.
    SetPosition(Position() + (space == Space::World ? offset : TransformDirection(offset)));
}

void Transform::Turn(Quaternion turn, Space space) {
    if (space == Space::World) {
        SetRotation(turn * Rotation());
    } else {
        // A turn on the right acts in the object's own axes, and the parent's rotation cancels
        // out; on the left, as above, it acts in world axes.
        SetLocalRotation(localRotation_ * turn);
    }
}

void Transform::Rotate(Vector3 angles, Space space) {
    Turn(Quaternion::Euler(angles), space);
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    Turn(Quaternion::AngleAxis(angle, axis), space);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Half a turn about the y axis through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0): the arm (2, 0,
    // 0) becomes (-2, 0, 0).
    SetPosition(point + turn * (Position() - point));
    Turn(turn, Space::World);
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    const Vector3 forward = (point - Position()).Normalized();
    if (forward != Vector3::zero) SetRotation(Quaternion::LookRotation(forward, up));
}

void Transform::Refresh() const {
    localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    rotation_ = localRotation_;
    if (parent_) {
        // LocalToWorld refreshes a stale parent, and with it the parent's rotation_. The next line
        // reads that field directly, so it must come second.
        localToWorld_ = parent_->LocalToWorld() * localToWorld_;
        rotation_ = parent_->rotation_ * rotation_;
    }
    stale_ = false;
}

// Everything below a stale transform is stale too, so a second move before the next read costs nothing.
void Transform::MarkMoved() {
    // Watchers hear of the first move only, until a read of a world value refreshes the transform.
    // This relies on Refresh bringing the parents up to date first: a fresh transform below a
    // stale one would miss its mark.
    if (std::exchange(stale_, true)) return;
    for (const Ref<Transform>& child : children_) child->MarkMoved();
    for (const Ref<Component>& component : Owner().Components()) {
        if (component->watchesTransform_) component->OnTransformMoved();
    }
}

void Transform::Describe(Type<Transform>& type) {
    // The setter is a lambda because SetParent takes a second argument; assigning the property
    // therefore keeps the world pose.
    type.Property("parent", &Transform::Parent,
                  [](Transform& self, const Ref<Transform>& parent) { self.SetParent(parent); })
        .Property("root", &Transform::Root)
        .Property("childCount", &Transform::ChildCount)
        .Property("children", &Transform::Children)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("lossyScale", &Transform::LossyScale)
        .Property("forward", &Transform::Forward, &Transform::SetForward)
        .Property("right", &Transform::Right)
        .Property("up", &Transform::Up);

    // A member pointer does not carry C++ default arguments, so they are repeated here and must
    // match the header.
    type.Method("SetParent", &Transform::SetParent).Defaults(true);
    type.Method("IsChildOf", &Transform::IsChildOf)
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", &Transform::Find)
        .Method("GetSiblingIndex", &Transform::SiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("RotateAround", &Transform::RotateAround);
    type.Method("Translate", &Transform::Translate).Defaults(Space::Self);
    type.Method("Rotate", Overload<Vector3, Space>(&Transform::Rotate)).Defaults(Space::Self);
    type.Method("LookAt", &Transform::LookAt).Defaults(Vector3::up);
}

}  // namespace Vessa
