#pragma once

#include "engine/math/Matrix.h"
#include "engine/scene/Component.h"

namespace Vessa {

enum class Space { World, Self };

/// An object's place in the hierarchy and in space. World values are computed when read and kept until something above
/// them moves. Setting a value that is not finite raises an `Error` and changes nothing.
class Transform : public Component {
public:
    /// Deeper hierarchies are refused, so that walking one cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    Ref<Transform> Parent() const { return parent_; }
    Transform& Root();
    /// An empty parent makes it a root. Raises an `Error` for a parent inside its own subtree.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPose = true);
    /// Itself included.
    bool IsChildOf(const Transform& ancestor) const;

    /// Copy the list before a walk that may change it.
    const std::vector<Ref<Transform>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    /// A descendant by a path such as "arm/hand", active or not.
    Ref<Transform> Find(std::string_view path) const;
    /// 0 for a root.
    int SiblingIndex() const;
    /// An index outside the list means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// The names from the root down, joined by "/".
    std::string Path() const;

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 angles);

    Vector3 Position() const { return LocalToWorld().Translation(); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The product of the scales down the hierarchy; exact unless a rotation lies under an uneven scale.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 angles);

    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    const Matrix4x4& LocalToWorld() const {
        if (stale_) Refresh();
        return localToWorld_;
    }
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocal().MultiplyPoint(point); }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 angles, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    /// Does nothing for its own position.
    void LookAt(Vector3 point, Vector3 up = Vector3::up);

    static void Describe(Type<Transform>& type);

protected:
    // For a transform that derives its position from other values, as a UI rectangle does.
    /// Sets the position without `OnLocalPositionSet`.
    void PlaceAt(Vector3 localPosition);
    virtual void OnLocalPositionSet() {}
    /// It has another parent, or has taken over from a plain transform. Also on inactive objects; comes before the
    /// world pose is restored.
    virtual void OnReparented() {}

private:
    friend class SceneObject;

    void Refresh() const;
    void MarkMoved();
    void Turn(Quaternion turn, Space space);
    void CheckNewParent(const Transform& parent) const;
    int Height() const;

    Transform* parent_ = nullptr;
    std::vector<Ref<Transform>> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    mutable Matrix4x4 localToWorld_;
    mutable Quaternion rotation_;
    mutable bool stale_ = true;
};

}  // namespace Vessa
