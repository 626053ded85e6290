#pragma once

#include <memory>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Solid.h"

class btCollisionObject;
class btCollisionShape;

namespace Vessa {

class Collider;
class CollisionMesh;
class SceneObject;

/// What stands for an enabled collider in the `PhysicsWorld`, as of that world's last `Synchronize`.
class CollisionProxy {
public:
    explicit CollisionProxy(Collider& collider);
    ~CollisionProxy();

    /// Reads the collider again. False when it has no shape that can take part: no mesh, or measures beyond reach.
    bool Update();

    Collider& GetCollider() const { return collider_; }
    /// The nearest object, its own or one above, with a rigid body or a character controller.
    const Ref<SceneObject>& Carrier() const { return carrier_; }
    /// Whether rigid bodies bounce off it where it stands: it is neither a trigger nor part of a simulated body.
    bool IsObstacle() const { return obstacle_; }
    Bounds GetBounds() const { return bounds_; }
    const ColliderShape& Placement() const { return placement_; }

    btCollisionObject& Object() const { return *object_; }
    const std::shared_ptr<btCollisionShape>& Shape() const { return shape_; }

    /// Appends its pieces near `bounds`, placed relative to `origin`.
    void CollectSolids(const Bounds& bounds, Vector3 origin, std::vector<Solid>& solids) const;
    /// Appends where the ray meets it.
    void Raycast(const Ray& ray, float maxDistance, std::vector<Impact>& impacts) const;

    /// It waits for the world's next `Synchronize`.
    bool queued = false;

private:
    void MakeShape();
    void FindCarrier();
    Solid Primitive(Vector3 origin) const;
    Matrix4x4 MeshToWorld(Vector3 origin) const;

    Collider& collider_;
    Ref<SceneObject> carrier_;
    ColliderShape placement_;
    Bounds bounds_;
    bool obstacle_ = false;
    std::shared_ptr<CollisionMesh> mesh_;
    std::shared_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
};

}  // namespace Vessa
