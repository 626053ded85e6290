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
    Vector3 size = Vector3::one;

    /// The box around `pos` that the scaled model fills.
    Bounds GetObjBounds() const { return {pos, scale * size}; }
};

/// A list of models, as content may keep it.
struct ObjDataContainer {
    std::vector<ObjData> objDatas;
};

class Tree;

/// What the tree and each of its cells offer.
class INode {
public:
    virtual ~INode() = default;

    virtual const Bounds& Bound() const = 0;
    virtual void SetBound(const Bounds& bound) = 0;
    virtual void InsertObjData(ObjData data) = 0;
    /// It is in view: loads its models and those of its visible quarters, and unloads the other quarters.
    virtual void Inside(const Camera& camera) = 0;
    /// It has left the view: unloads its models and those of all its quarters.
    virtual void Outside(const Camera& camera) = 0;

protected:
    INode() = default;
    INode(const INode&) = default;
    INode(INode&&) = default;
    INode& operator=(const INode&) = default;
    INode& operator=(INode&&) = default;
};

struct Expand {
    /// False only when all eight corners lie beyond the same clip plane. A `viewRatio` of 0 makes every box visible;
    /// all positive ones give the same result.
    static bool CheckBoundIsInCamera(const Bounds& bound, const Matrix4x4& worldToClip, float viewRatio);
};

/// A cell of the ground plane. It keeps the models that lie in none of its quarters, or on a line between them.
class Node final : public INode {
public:
    Node(const Bounds& bound, int depth, const Tree& belongTree)
        : bound(bound), depth(depth), belongTree(&belongTree) {}

    const Bounds& Bound() const override { return bound; }
    void SetBound(const Bounds& value) override { bound = value; }
    void InsertObjData(ObjData data) override;
    void Inside(const Camera& camera) override;
    void Outside(const Camera& /*camera*/) override { Outside(); }

    /// The walk itself, with the camera's world-to-clip matrix worked out once.
    void Inside(const Matrix4x4& worldToClip, float viewRatio);
    void Outside();

private:
    void CreateChild();

    Bounds bound;
    int depth;
    const Tree* belongTree;
    std::vector<Node> childList;
    std::vector<ObjData> objDataList;
    /// Its own models are loaded or loading.
    bool isInside = false;
};

/// Sorts models by their place on the ground, and has `ObjManager` hold those whose cells are in view. Its cells point
/// back at it, so it stays where it was made.
class Tree final : public INode {
public:
    static constexpr int maxDepth = 5;
    static constexpr int maxChildCount = 4;

    explicit Tree(const Bounds& bound) : bound(bound), root(bound, 0, *this) {}
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    float viewRatio = 1;

    /// The tree's own box; the root keeps the one it was made with.
    const Bounds& Bound() const override { return bound; }
    void SetBound(const Bounds& value) override { bound = value; }
    void InsertObjData(ObjData data) override { root.InsertObjData(std::move(data)); }
    /// Costs what the visible cells cost, however many models they hold, unless a cell comes or goes.
    void Inside(const Camera& camera) override { root.Inside(camera); }
    void Outside(const Camera& camera) override { root.Outside(camera); }

private:
    Bounds bound;
    Node root;
};

}  // namespace Vosk::QuadTree
