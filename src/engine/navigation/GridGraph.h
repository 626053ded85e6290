#pragma once

#include <optional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/object/Ref.h"

namespace Vessa {

/// Where one can walk, as square cells with one node each on the topmost ground. `Scan` finds that out from the
/// colliders; triggers and characters do not count.
class GridGraph : public Shared {
public:
    static constexpr int kMaxCells = 1024 * 1024;

    /// These take effect with the next scan.
    Vector3 center;
    /// Euler angles.
    Vector3 rotation;
    /// The ground is looked for on these layers, from this far above the grid's plane to as far below it.
    int heightMask = -1;
    float rayStartHeight = 100;
    /// A node is blocked when a walker of this size would touch something on these layers there. The diameter counts as
    /// at least one cell, so that no wall fits between two nodes.
    int obstacleMask = 0;
    float collisionDiameter = 1;
    float collisionHeight = 2;
    /// The greatest difference in height between neighbours that are connected.
    float maxClimb = 0.5f;

    /// Leaves it without nodes until the next scan. Raises an `Error` for a size that is not positive or too great.
    void SetDimensions(int width, int depth, float nodeSize);

    void Scan();
    /// Scans again only the cells that something within `bounds` can affect.
    void Rescan(const Bounds& bounds);

    /// The walkable node nearest to the point.
    std::optional<Vector3> NearestWalkable(Vector3 point) const;
    /// The corners of a shortest way between the walkable nodes nearest to the two points. When there is none, it ends
    /// at `to` as nearly as it can. Empty only when no node is walkable.
    std::vector<Vector3> FindPath(Vector3 from, Vector3 to) const;

    float NodeSize() const { return nodeSize_; }

protected:
    /// How many nodes a cell can hold.
    virtual int LayerCount() const { return 1; }
    virtual bool HasHeadroom(Vector3 /*ground*/, Vector3 /*up*/) const { return true; }

private:
    static constexpr int kNone = -1;

    struct Cell {
        int x = 0, z = 0;
    };

    void ScanCell(Cell cell);
    bool IsClear(Vector3 ground, Vector3 up) const;
    float ClearanceRadius() const;

    Vector3 PositionOf(Cell cell, float height) const;
    Vector3 PositionOf(int node) const { return PositionOf(CellOf(node), *heights_[node]); }
    Cell CellOf(int node) const { return {node / layers_ % width_, node / layers_ / width_}; }
    int FirstNodeOf(Cell cell) const { return (cell.z * width_ + cell.x) * layers_; }
    int NearestNode(Vector3 point) const;
    /// Among the cells at most `reach` columns and rows from `middle`.
    int NearestNodeAround(Cell middle, int reach, Vector3 point) const;
    /// The node that one step in that direction leads to. A diagonal step cuts no corner.
    int Neighbour(int node, int stepX, int stepZ) const;
    /// The nodes from `start` on.
    std::vector<int> Search(int start, int goal) const;

    int width_ = 10;
    int depth_ = 10;
    float nodeSize_ = 1;
    // As of the last scan.
    int layers_ = 1;
    Vector3 origin_;
    Quaternion orientation_;
    /// Above the grid's plane, for each layer of each cell that is walkable.
    std::vector<std::optional<float>> heights_;
};

/// A grid whose cells have a node on every floor, for bridges and storeys.
class LayeredGridGraph : public GridGraph {
public:
    /// The room that a node needs under the floor above it.
    float characterHeight = 2;

private:
    static constexpr int kMaxFloors = 8;

    int LayerCount() const override { return kMaxFloors; }
    bool HasHeadroom(Vector3 ground, Vector3 up) const override;
};

}  // namespace Vessa
