#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/Solid.h"

class btBvhTriangleMeshShape;
class btCollisionShape;
class btTriangleMesh;

namespace Vessa {

class Mesh;

/// The triangles of a mesh, or of its hull, in a search tree. All colliders of that mesh share it.
class CollisionMesh : public std::enable_shared_from_this<CollisionMesh> {
public:
    /// Null for a mesh without a usable triangle.
    static std::shared_ptr<CollisionMesh> Of(const Mesh& mesh, bool hull);

    CollisionMesh(const std::vector<Triangle>& triangles, bool hull);
    ~CollisionMesh();

    /// For the simulation.
    std::shared_ptr<btCollisionShape> MakeShape(Vector3 scale);
    /// These visit at least the triangles that touch the box or the line, in the mesh's own space.
    void VisitWithin(const Bounds& bounds, const std::function<void(const Triangle&)>& visit) const;
    void VisitAlong(Vector3 from, Vector3 to, const std::function<void(const Triangle&)>& visit) const;

private:
    std::unique_ptr<btTriangleMesh> triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    /// Only of a hull.
    std::vector<Vector3> corners_;
};

}  // namespace Vessa
