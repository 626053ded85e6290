#pragma once

#include "engine/Vocabulary.h"
#include "engine/math/Geometry.h"

namespace Vessa {
class Camera;
}

namespace Vosk::QuadTree {

/// One model to stream.
struct ObjData {
    int uid = 0;
    std::string resPath;
    Vector3 pos;
    Quaternion rot;
    Vector3 scale = Vector3::one;
};

struct Expand {
    /// False only when all eight corners lie beyond the same clip plane. A `viewRatio` of 0 makes every box visible;
    /// all positive ones give the same result.
    static bool CheckBoundIsInCamera(const Bounds& bound, const Matrix4x4& worldToClip, float viewRatio);
};

/// A cell of the ground plane. It keeps the models that lie in none of its quarters, or on a line between them.
class Node {
public:
    Node(const Bounds& bound, int depth) : bound(bound), depth(depth) {}

    void InsertObjData(ObjData data);
    /// It is in view: loads its models and those of its visible quarters, and unloads the other quarters.
    void Inside(const Matrix4x4& worldToClip, float viewRatio);
    void Outside();

private:
    void CreateChild();

    Bounds bound;
    int depth;
    std::vector<Node> childList;
    std::vector<ObjData> objDataList;
    /// Its own models are loaded or loading.
    bool isInside = false;
};

/// Sorts models by their place on the ground, and has `ObjManager` hold those whose cells are in view.
class Tree {
public:
    static constexpr int maxDepth = 5;
    static constexpr int maxChildCount = 4;

    explicit Tree(const Bounds& bound) : root(bound, 0) {}

    float viewRatio = 1;

    void InsertObjData(ObjData data) { root.InsertObjData(std::move(data)); }
    /// Costs what the visible cells cost, however many models they hold, unless a cell comes or goes.
    void Inside(const Camera& camera);

private:
    Node root;
};

}  // namespace Vosk::QuadTree
