/*
 * Divides the ground into nested quarters and walks them against the camera's view. Inserting
 * sends a model down to the deepest cell that alone contains it; Inside descends through the
 * visible cells, and Outside clears the others. The isInside flag limits calls to ObjManager to
 * the moments when a cell enters or leaves the view. The root itself is not tested, so its own
 * models load at the first walk.
 */
#include "world/quadtree/Tree.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "world/quadtree/ObjManager.h"

namespace Vosk::QuadTree {
namespace {

/// A bit for each clip plane that the point lies beyond.
int Outcode(Vector4 p) {
    // For example, (2, 0, -3, 1) lies beyond x > w and z < -w, which gives 2 + 16 = 18.
    return (p.x < -p.w) | (p.x > p.w) << 1 | (p.y < -p.w) << 2 | (p.y > p.w) << 3 | (p.z < -p.w) << 4 |
           (p.z > p.w) << 5;
}

}  // namespace

bool Expand::CheckBoundIsInCamera(const Bounds& bound, const Matrix4x4& worldToClip, float viewRatio) {
    constexpr int kCorners = 8, kAllPlanes = 63;
    const Vector3 min = bound.Min(), max = bound.Max();
    int beyond = kAllPlanes;
    for (int i = 0; i < kCorners && beyond != 0; ++i) {
        const Vector4 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z, 1};
        // Keeps the planes that all corners so far lie beyond: codes 2 and 18 leave 2, while 2 and
        // 1 leave 0, and the box counts as visible.
        beyond &= Outcode(worldToClip * corner * viewRatio);
    }
    return beyond == 0;
}

void Node::InsertObjData(ObjData data) {
    Log::Info("depth " + std::to_string(depth));
    // All four quarters are made at a cell's first insertion, down to depth 5: a root 320 wide
    // ends in cells 10 wide.
    if (depth < Tree::maxDepth && childList.empty()) CreateChild();

    const auto holdsIt = [&](const Node& child) { return child.bound.Contains(data.pos); };
    if (std::ranges::count_if(childList, holdsIt) == 1) {
        Node& child = *std::ranges::find_if(childList, holdsIt);
        child.InsertObjData(std::move(data));
    } else {
        objDataList.push_back(std::move(data));
    }
}

void Node::CreateChild() {
    const Vector3 size = bound.size * Vector3{0.5f, 1, 0.5f};
    childList.reserve(Tree::maxChildCount);
    for (const float x : {-0.5f, 0.5f}) {
        for (const float z : {-0.5f, 0.5f}) {
            childList.emplace_back(Bounds{bound.center + size * Vector3{x, 0, z}, size}, depth + 1, *belongTree);
        }
    }
}

void Node::Inside(const Matrix4x4& worldToClip, float viewRatio) {
    // Runs even for a cell that is already inside, since a moving camera changes which quarters
    // are seen.
    for (Node& child : childList) {
        if (Expand::CheckBoundIsInCamera(child.bound, worldToClip, viewRatio)) {
            child.Inside(worldToClip, viewRatio);
        } else {
            child.Outside();
        }
    }
    if (isInside) return;
    // By index: a model's own components may insert further models.
    for (std::size_t i = 0; i < objDataList.size(); ++i) ObjManager::Instance->LoadAsync(objDataList[i]);
    isInside = true;
}

void Node::Outside() {
    // Nothing below a node is inside unless the node is.
    if (!isInside) return;
    for (Node& child : childList) child.Outside();
    isInside = false;
    for (std::size_t i = 0; i < objDataList.size(); ++i) ObjManager::Instance->Unload(objDataList[i].uid);
}

void Node::Inside(const Camera& camera) {
    Inside(camera.Projection() * camera.WorldToView(), belongTree->viewRatio);
}

}  // namespace Vosk::QuadTree
