/*
 * Keeps one collider's shape ready for Bullet and answers box and ray questions about it. Update
 * comes first: it reads the collider, rebuilds the Bullet shape only if the form differs, and
 * refreshes the carrier, transform, material and bounds that PhysicsWorld and the queries then
 * read. Without a mesh the queries test one Solid; with one they search the shared CollisionMesh
 * and place the triangles it finds. Both work relative to a nearby origin, because floats are
 * coarse far out: near 1,000,000 neighbouring values lie 0.0625 apart.
 */
#include "engine/physics/CollisionProxy.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"

namespace Vessa {
namespace {

using Kind = ColliderShape::Kind;

/// Nothing is thinner, so that a flattened object still has two sides and an inverse.
constexpr float kThinnest = 1e-4f;
/// How much the simulation rounds a box's edges.
constexpr float kBoxMargin = 0.005f;

// Larger negative measures keep their sign, so a mirrored mesh stays mirrored; 0 and -0.00005 both
// become 0.0001.
Vector3 Thickened(Vector3 measures) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(measures[axis]) < kThinnest) measures[axis] = kThinnest;
    }
    return measures;
}

Triangle Transformed(const Triangle& triangle, const Matrix4x4& matrix) {
    return {matrix.MultiplyPoint(triangle.a), matrix.MultiplyPoint(triangle.b), matrix.MultiplyPoint(triangle.c)};
}

/// For a ray from the origin.
std::optional<Impact> Pierce(const Triangle& triangle, Vector3 direction, float maxDistance) {
    const auto& [a, b, c] = triangle;
    const Vector3 area = Cross(b - a, c - a);
    const float facing = Dot(area, direction);
    if (facing == 0) return std::nullopt;
    // Each point p of the plane has the same Dot(area, p) as a. With a on z = 2, area (0, 0, 4)
    // and direction (0, 0, 1) this gives 8 / 4 = 2.
    const float distance = Dot(area, a) / facing;
    if (!(distance >= 0 && distance <= maxDistance)) return std::nullopt;

    const Vector3 point = direction * distance;
    const float overlap = -1e-4f * area.SqrMagnitude();  // No ray may slip between two neighbours.
    for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, a}}) {
        // Divided by the squared area this is the weight of the corner opposite the edge, so the
        // slack of 1e-4 is relative to the triangle's size.
        if (Dot(Cross(to - from, point - from), area) < overlap) return std::nullopt;
    }
    return Impact{distance, point, area * (-Math::Sign(facing) / area.Magnitude())};
}

}  // namespace

CollisionProxy::CollisionProxy(Collider& collider)
    : collider_(collider), object_(std::make_unique<btCollisionObject>()) {
    object_->setUserPointer(this);
    object_->setActivationState(ISLAND_SLEEPING);
}

CollisionProxy::~CollisionProxy() = default;

bool CollisionProxy::Update() {
    ColliderShape placement = collider_.Shape();
    // Negated so that NaN is refused too; the earlier placement then stays.
    if (!(placement.position.Magnitude() + placement.form.measures.Magnitude() < Physics::kReach)) return false;
    placement.form.measures = Thickened(placement.form.measures);
    // Compared after Thickened, as placement_ holds thickened measures; otherwise a flat shape
    // would be rebuilt on each update.
    const bool reshaped = !shape_ || placement.form != placement_.form;
    placement_ = std::move(placement);
    if (reshaped) MakeShape();
    if (!shape_) return false;

    FindCarrier();
    object_->setCollisionShape(shape_.get());
    object_->setWorldTransform(ToBullet(placement_.position, placement_.rotation));
    object_->setFriction(Math::Clamp(collider_.Friction(), 0.0f, 10.0f));
    object_->setRestitution(Math::Clamp01(collider_.Bounciness()));
    btVector3 min, max;
    shape_->getAabb(object_->getWorldTransform(), min, max);
    bounds_ = Bounds::MinMax(FromBullet(min), FromBullet(max));
    // A mesh's measures are only its scale, so its real size is first known here.
    return bounds_.size.Magnitude() < Physics::kReach;
}

// Measures are half extents for a box, radius and half the distance between the end centres for a
// capsule, and a scale for a mesh.
void CollisionProxy::MakeShape() {
    const auto& [kind, measures, mesh] = placement_.form;
    mesh_ = mesh ? CollisionMesh::Of(*mesh, kind == Kind::Hull) : nullptr;
    if (kind == Kind::Box) {
        shape_ = std::make_shared<btBoxShape>(ToBullet(measures));
        shape_->setMargin(std::min(shape_->getMargin(), kBoxMargin));
    } else if (kind != Kind::Capsule) {
        shape_ = mesh_ ? mesh_->MakeShape(measures) : nullptr;
    } else if (measures.y > kThinnest) {
        // A capsule without a straight part arrives with exactly kThinnest and becomes a sphere.
        shape_ = std::make_shared<btCapsuleShape>(measures.x, 2 * measures.y);
    } else {
        shape_ = std::make_shared<btSphereShape>(measures.x);
    }
}

void CollisionProxy::FindCarrier() {
    const Ref<RigidBody> body = collider_.AttachedBody();
    const auto controller = collider_.GetComponentInParent<CharacterController>();
    carrier_ = body ? &body->Owner() : controller ? &controller->Owner() : nullptr;
    // A simulated body has these colliders as its own shape and would otherwise hit itself.
    obstacle_ = !collider_.IsTrigger() && (!body || body->IsKinematic() || !body->IsEnabled());
}

Solid CollisionProxy::Primitive(Vector3 origin) const {
    const auto& [form, position, rotation] = placement_;
    const Vector3 center = position - origin;
    if (form.kind == Kind::Box) return Cuboid{center, rotation, form.measures};
    const Vector3 half = rotation * Vector3::up * form.measures.y;
    return Capsule{center - half, center + half, form.measures.x};
}

Matrix4x4 CollisionProxy::MeshToWorld(Vector3 origin) const {
    return Matrix4x4::TRS(placement_.position - origin, placement_.rotation, placement_.form.measures);
}

void CollisionProxy::CollectSolids(const Bounds& bounds, Vector3 origin, std::vector<Solid>& solids) const {
    if (!mesh_) return solids.push_back(Primitive(origin));
    const Matrix4x4 toWorld = MeshToWorld(origin);
    const Bounds near{bounds.center - origin, bounds.size};
    mesh_->VisitWithin(near.Transformed(toWorld.Inverse()), [&](const Triangle& local) {
        const Triangle triangle = Transformed(local, toWorld);
        const Vector3 area = Cross(triangle.b - triangle.a, triangle.c - triangle.a);
        // Scaling can flatten a triangle until its normal means nothing. Legs of 0.00005 give
        // 2.5e-9, below the limit of 1e-8.
        if (area.Magnitude() > kThinnest * kThinnest) solids.emplace_back(triangle);
    });
}

void CollisionProxy::Raycast(const Ray& ray, float maxDistance, std::vector<Impact>& impacts) const {
    const auto add = [&](const std::optional<Impact>& impact) {
        if (impact) impacts.push_back({impact->distance, ray.GetPoint(impact->distance), impact->normal});
    };
    if (!mesh_) {
        const Solid solid = Primitive(ray.origin);
        // A start that just touches the solid, with gap 0, counts as inside.
        if (Separate({}, solid).gap > 0) add(Sweep({}, ray.direction, maxDistance, solid));
        return;
    }
    const Matrix4x4 toWorld = MeshToWorld(ray.origin);
    const Matrix4x4 toMesh = toWorld.Inverse();
    // Nothing lies beyond the far side of the bounds: from 10 away from the centre, with a
    // diagonal of 4, a search of 14 is enough.
    const float length = std::min(maxDistance, Distance(ray.origin, bounds_.center) + bounds_.size.Magnitude());
    mesh_->VisitAlong(toMesh.Translation(), toMesh.MultiplyPoint(ray.direction * length), [&](const Triangle& local) {
        add(Pierce(Transformed(local, toWorld), ray.direction, maxDistance));
    });
}

}  // namespace Vessa
