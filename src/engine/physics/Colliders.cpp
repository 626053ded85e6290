/*
 * Works out each collider's form in the world from its local settings and the transform's scale.
 * The primitives take absolute values, so a mirrored object keeps positive measures, while a mesh
 * keeps the signed scale.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>

#include "engine/physics/ColliderShape.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Vessa {

using Kind = ColliderShape::Kind;

ColliderShape BoxCollider::Shape() const {
    const Transform& transform = GetTransform();
    const Vector3 extents = Abs(size_ * transform.LossyScale()) / 2;
    return {{Kind::Box, extents}, transform.TransformPoint(Center()), transform.Rotation()};
}

ColliderShape SphereCollider::Shape() const {
    const Transform& transform = GetTransform();
    const Vector3 radii = Abs(transform.LossyScale() * radius_);
    // A ball is a capsule whose axis has no length.
    return {{Kind::Capsule, {std::max({radii.x, radii.y, radii.z})}}, transform.TransformPoint(Center())};
}

ColliderShape CapsuleCollider::Shape() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = Abs(transform.LossyScale());
    const float radius = std::abs(radius_) * std::max(scale.x, scale.z);
    // A radius of 0.5 and height of 2 under a scale of (1, 2, 3) give a radius of 1.5 and a half
    // axis of 2 - 1.5 = 0.5. A height below the diameter leaves a ball.
    const float halfAxis = std::max(0.0f, height_ * scale.y / 2 - radius);
    return {{Kind::Capsule, {radius, halfAxis}}, transform.TransformPoint(Center()), transform.Rotation()};
}

ColliderShape MeshCollider::Shape() const {
    const Transform& transform = GetTransform();
    // The filter is consulted only without a mesh of its own; if there is no filter either, the
    // form's mesh is null.
    const auto filter = mesh_ ? nullptr : GetComponent<MeshFilter>();
    return {{convex_ ? Kind::Hull : Kind::Mesh, transform.LossyScale(), filter ? filter->SharedMesh() : mesh_},
            transform.Position(),
            transform.Rotation()};
}

}  // namespace Vessa
