/*
 * Turns a mesh's triangles into collision data that colliders of the same mesh version share.
 * CollisionMesh::Of collects the usable triangles, replaces them by the faces of their hull if
 * asked, and caches the result. The constructor builds a search tree over them in the mesh's
 * unscaled space, which the two visiting methods query, and MakeShape applies a scale for each
 * user.
 */
#include "engine/physics/CollisionMesh.h"

#include <algorithm>
#include <map>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/base/Immortal.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

namespace Vessa {
namespace {

/// The compact form of the tree has 21 bits for a triangle's number.
constexpr std::size_t kMaxCompactTriangles = 1 << 21;
// Bullet thickens a hull by its margin; this takes the place of a much larger default.
constexpr float kHullMargin = 0.002f;

// Holds weak pointers, so that being cached does not keep a mesh alive.
struct Cache {
    /// By the mesh's id and version, and whether it is the hull.
    std::map<std::tuple<int, std::uint32_t, bool>, std::weak_ptr<CollisionMesh>> meshes;
};

class Visitor : public btTriangleCallback {
public:
    explicit Visitor(const std::function<void(const Triangle&)>& visit) : visit_(visit) {}

    void processTriangle(btVector3* corners, int, int) override {
        visit_({FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2])});
    }

private:
    // Only a reference, so a visitor must not outlive the call it is made for.
    const std::function<void(const Triangle&)>& visit_;
};

std::vector<Triangle> TrianglesOf(const Mesh& mesh) {
    const auto& positions = mesh.Data().positions;
    const auto isUsable = [&](std::size_t index) {
        // NaN fails the comparison, so a corner that is not a number drops its triangle as well.
        return index < positions.size() && positions[index].Magnitude() < Physics::kReach;
    };
    std::vector<Triangle> triangles;
    for (const auto& indices : mesh.Data().subMeshes) {
        // An incomplete triple at the end is ignored: 7 indices give triangles at 0 and 3.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (!std::all_of(&indices[i], &indices[i] + 3, isUsable)) continue;
            triangles.push_back({positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]});
        }
    }
    return triangles;
}

std::vector<Triangle> HullOf(const std::vector<Triangle>& triangles) {
    btConvexHullComputer hull;
    // Bullet reads the corners as one run of points, which relies on a Triangle being three
    // tightly packed vectors. With no triangles there is no first corner to point at, and the hull
    // stays empty.
    if (!triangles.empty())
        hull.compute(&triangles[0].a.x, sizeof(Vector3), static_cast<int>(triangles.size() * 3), 0, 0);
    const auto corner = [&](int index) { return FromBullet(hull.vertices[index]); };
    std::vector<Triangle> faces;
    for (int i = 0; i < hull.faces.size(); ++i) {
        const auto* edge = &hull.edges[hull.faces[i]];
        const int first = edge->getSourceVertex();
        // Splits the face into a fan around its first corner: a face 0, 1, 2, 3 gives (0, 1, 2)
        // and (0, 2, 3), and the edge back to 0 ends the loop.
        for (edge = edge->getNextEdgeOfFace(); edge->getTargetVertex() != first; edge = edge->getNextEdgeOfFace()) {
            faces.push_back({corner(first), corner(edge->getSourceVertex()), corner(edge->getTargetVertex())});
        }
    }
    return faces;
}

}  // namespace

std::shared_ptr<CollisionMesh> CollisionMesh::Of(const Mesh& mesh, bool hull) {
    auto& cache = Immortal<Cache>().meshes;
    const std::tuple key{mesh.InstanceId(), mesh.Version(), hull};
    // An entry leaves the cache when its last owner does, so one that is found can still be
    // locked.
    if (const auto found = cache.find(key); found != cache.end()) return found->second.lock();

    const std::vector<Triangle> triangles = hull ? HullOf(TrianglesOf(mesh)) : TrianglesOf(mesh);
    // A null result is not cached, so a mesh without usable triangles is examined again at each
    // call.
    if (triangles.empty()) return nullptr;
    // The deleter refers to the cache itself, which therefore has to outlive every mesh made here.
    std::shared_ptr<CollisionMesh> made(new CollisionMesh(triangles, hull), [&cache, key](CollisionMesh* unused) {
        cache.erase(key);
        delete unused;
    });
    cache[key] = made;
    return made;
}

CollisionMesh::CollisionMesh(const std::vector<Triangle>& triangles, bool hull)
    : triangles_(std::make_unique<btTriangleMesh>()) {
    for (const auto& [a, b, c] : triangles) {
        triangles_->addTriangle(ToBullet(a), ToBullet(b), ToBullet(c));
        // Corners are kept for a hull only; MakeShape takes an empty list to mean a plain triangle
        // mesh.
        if (hull) corners_.insert(corners_.end(), {a, b, c});
    }
    // Sorting brings equal corners together, as std::unique drops only neighbours. A cube's 12
    // triangles bring 36 corners, of which 8 remain.
    std::ranges::sort(corners_, {}, [](Vector3 corner) { return std::tuple(corner.x, corner.y, corner.z); });
    corners_.erase(std::unique(corners_.begin(), corners_.end()), corners_.end());
    // The tree reads the triangles in place, so triangles_ must live as long as it does.
    tree_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), triangles.size() < kMaxCompactTriangles);
}

CollisionMesh::~CollisionMesh() = default;

std::shared_ptr<btCollisionShape> CollisionMesh::MakeShape(Vector3 scale) {
    if (corners_.empty()) {
        // The scaled shape only points at the tree. The deleter's captured reference keeps this
        // object, and so the tree, alive until the shape is gone.
        return {new btScaledBvhTriangleMeshShape(tree_.get(), ToBullet(scale)),
                [keep = shared_from_this()](btCollisionShape* shape) { delete shape; }};
    }
    const auto hull = std::make_shared<btConvexHullShape>();
    // Passing false puts off the bounding box, which is computed once below, after the margin that
    // it includes.
    for (const Vector3 corner : corners_) hull->addPoint(ToBullet(corner * scale), false);
    hull->setMargin(kHullMargin);
    hull->recalcLocalAabb();
    return hull;
}

void CollisionMesh::VisitWithin(const Bounds& bounds, const std::function<void(const Triangle&)>& visit) const {
    Visitor visitor(visit);
    // Bullet selects by the triangles' boxes, so the visitor may also get some that only come
    // near. The bounds are in the mesh's unscaled space.
    tree_->processAllTriangles(&visitor, ToBullet(bounds.Min()), ToBullet(bounds.Max()));
}

void CollisionMesh::VisitAlong(Vector3 from, Vector3 to, const std::function<void(const Triangle&)>& visit) const {
    Visitor visitor(visit);
    // A ray without length has no direction, so nothing is visited for it.
    if (!Approximately(from, to)) tree_->performRaycast(&visitor, ToBullet(from), ToBullet(to));
}

}  // namespace Vessa
