/*
 * Samples the colliders into a grid of walkable heights and finds ways across it. `Scan` fixes the
 * grid's place and casts a ray down through each cell; `Rescan` repeats that for some cells with
 * the same placement. A node is an index into `heights_`, with the layers of a cell side by side
 * and the cells row by row, and an empty height means that nobody can walk there. `FindPath` picks
 * the nearest nodes to both points, has `Search` link them through `Neighbour`, and thins the
 * result to its corners. Until the first scan, and after `SetDimensions`, there are no nodes and
 * searches come back empty.
 */
#include "engine/navigation/GridGraph.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace Vessa {
namespace {

/// Surfaces closer than this are one floor; it is also how far above a floor its headroom begins.
constexpr float kFloorThickness = 0.1f;

// Characters move about, so one that stands in the way during a scan must neither block a node nor
// pass for ground.
bool IsScenery(const Ref<Collider>& collider) {
    return !Cast<CharacterController>(collider);
}

bool TouchesScenery(Vector3 from, Vector3 to, float radius, int layerMask) {
    return std::ranges::any_of(Physics::OverlapCapsule(from, to, radius, layerMask, QueryTriggers::Ignore), IsScenery);
}

}  // namespace

void GridGraph::SetDimensions(int width, int depth, float nodeSize) {
    // Divides instead of multiplying, since width times depth could overflow: at a depth of 1024
    // the width may be 1024 at most. The negated test of the size turns away NaN as well. Even
    // with 8 layers the largest grid has 8,388,608 nodes, which an int can number.
    if (width <= 0 || depth <= 0 || width > kMaxCells / depth || !(nodeSize > 0 && nodeSize < Physics::kReach)) {
        throw Error(Format("A grid graph cannot have {0} by {1} nodes of size {2}", width, depth, nodeSize));
    }
    width_ = width;
    depth_ = depth;
    nodeSize_ = nodeSize;
    heights_.clear();
}

void GridGraph::Scan() {
    // The layers, orientation and origin must be set before the first `ScanCell`, which places its
    // ray and its nodes by them.
    layers_ = LayerCount();
    orientation_ = Quaternion::Euler(rotation);
    // Puts the middle of the grid at `center`: with 10 nodes of size 1 the first lies 4.5 before
    // it and the last 4.5 behind.
    origin_ = center - orientation_ * Vector3{width_ - 1.0f, 0, depth_ - 1.0f} * (nodeSize_ / 2);
    heights_.assign(static_cast<std::size_t>(width_) * depth_ * layers_, std::nullopt);
    for (int z = 0; z < depth_; ++z) {
        for (int x = 0; x < width_; ++x) ScanCell({x, z});
    }
}

void GridGraph::Rescan(const Bounds& bounds) {
    if (heights_.empty()) return;
    // An obstacle blocks nodes as far away as the clearance radius, so the bounds grow by that
    // much on each side.
    const Bounds reach{bounds.center, bounds.size + Vector3::one * (2 * ClearanceRadius())};
    // From the world into units of cells, where node {3, 5} lies at x 3 and z 5.
    const Bounds cells = reach.Transformed(Matrix4x4::TRS(origin_, orientation_, Vector3::one * nodeSize_).Inverse());
    const Cell first{std::max(0, Math::FloorToInt(cells.Min().x)), std::max(0, Math::FloorToInt(cells.Min().z))};
    const Cell last{std::min(width_ - 1, Math::CeilToInt(cells.Max().x)),
                    std::min(depth_ - 1, Math::CeilToInt(cells.Max().z))};
    // For bounds beside the grid, first exceeds last and nothing is scanned: from 12 to 14 on a
    // width of 10 gives 12 to 9.
    for (int z = first.z; z <= last.z; ++z) {
        for (int x = first.x; x <= last.x; ++x) ScanCell({x, z});
    }
}

void GridGraph::ScanCell(Cell cell) {
    const Vector3 up = orientation_ * Vector3::up;
    const auto nodes = std::span(heights_).subspan(FirstNodeOf(cell), layers_);
    std::ranges::fill(nodes, std::nullopt);

    std::size_t layer = 0;
    float above = INFINITY;
    const Ray ray{PositionOf(cell, rayStartHeight), -up};
    // Needs the hits from the top down, as each is compared with the surface above it.
    for (const RaycastHit& hit : Physics::RaycastAll(ray, 2 * rayStartHeight, heightMask, QueryTriggers::Ignore)) {
        const float height = rayStartHeight - hit.distance;
        // With the last surface at 3, a hit at 2.95 belongs to the same floor and one at 2 is a
        // new floor.
        if (!IsScenery(hit.collider) || height > above - kFloorThickness) continue;
        // Set before the headroom test, so that a surface that fails it still counts as the one
        // above.
        above = height;
        if (!HasHeadroom(hit.point, up)) continue;
        // A blocked floor uses up its layer and leaves it empty. With a single layer, nothing
        // below a blocked top is therefore looked at.
        if (IsClear(hit.point, up)) nodes[layer] = height;
        if (++layer == nodes.size()) break;
    }
}

float GridGraph::ClearanceRadius() const {
    return std::max(nodeSize_, collisionDiameter) / 2;
}

// The capsule's lower centre is on the ground itself, so a ground layer in `obstacleMask` would
// block the nodes on it. With a radius of 0.5 and a height of 2 the centres run from 0 to 1.5 and
// the top is at 2.
bool GridGraph::IsClear(Vector3 ground, Vector3 up) const {
    const float radius = ClearanceRadius();
    return !TouchesScenery(ground, ground + up * std::max(0.0f, collisionHeight - radius), radius, obstacleMask);
}

// A thin probe that starts just above the floor, so as not to touch it. For a height of 2 it
// covers 0.075 to 2 above the ground.
bool LayeredGridGraph::HasHeadroom(Vector3 ground, Vector3 up) const {
    const float radius = kFloorThickness / 4;
    return !TouchesScenery(ground + up * kFloorThickness, ground + up * (characterHeight - radius), radius, heightMask);
}

Vector3 GridGraph::PositionOf(Cell cell, float height) const {
    return origin_ + orientation_ * Vector3{cell.x * nodeSize_, height, cell.z * nodeSize_};
}

int GridGraph::NearestNode(Vector3 point) const {
    if (heights_.empty()) return kNone;
    const Vector3 inCells = orientation_.Inverse() * (point - origin_) / nodeSize_;
    const Cell middle{Math::Clamp(Math::RoundToInt(inCells.x), 0, width_ - 1),
                      Math::Clamp(Math::RoundToInt(inCells.z), 0, depth_ - 1)};
    // In ever wider squares, until no node outside the square can be nearer.
    for (int reach = 1;; reach *= 2) {
        const int node = NearestNodeAround(middle, reach, point);
        if (reach >= std::max(width_, depth_)) return node;
        // A node outside the square is at least `reach` + 0.5 cells away, as the point is at most
        // half a cell from `middle` or lies beyond the grid's edge.
        if (node != kNone && Distance(PositionOf(node), point) <= reach * nodeSize_) return node;
    }
}

int GridGraph::NearestNodeAround(Cell middle, int reach, Vector3 point) const {
    const int left = std::max(0, middle.x - reach), right = std::min(width_ - 1, middle.x + reach);
    int nearest = kNone;
    float least = INFINITY;
    for (int z = std::max(0, middle.z - reach); z <= std::min(depth_ - 1, middle.z + reach); ++z) {
        // The nodes of a row are contiguous, so one loop covers all layers from the left cell to
        // the right one.
        for (int node = FirstNodeOf({left, z}); node < FirstNodeOf({right, z}) + layers_; ++node) {
            if (!heights_[node]) continue;
            const float distance = (PositionOf(node) - point).SqrMagnitude();
            if (distance < least) std::tie(nearest, least) = std::pair(node, distance);
        }
    }
    return nearest;
}

std::optional<Vector3> GridGraph::NearestWalkable(Vector3 point) const {
    const int node = NearestNode(point);
    return node == kNone ? std::nullopt : std::optional(PositionOf(node));
}

int GridGraph::Neighbour(int node, int stepX, int stepZ) const {
    const Cell cell{CellOf(node).x + stepX, CellOf(node).z + stepZ};
    if (cell.x < 0 || cell.x >= width_ || cell.z < 0 || cell.z >= depth_) return kNone;
    // Both straight steps beside the diagonal must be open. They are not diagonal themselves, so
    // the recursion ends there.
    if (stepX != 0 && stepZ != 0 && (Neighbour(node, stepX, 0) == kNone || Neighbour(node, 0, stepZ) == kNone)) {
        return kNone;
    }
    // Layers run from the top down, so the highest floor within `maxClimb` wins.
    for (int other = FirstNodeOf(cell); other < FirstNodeOf(cell) + layers_; ++other) {
        if (heights_[other] && std::abs(*heights_[other] - *heights_[node]) <= maxClimb) return other;
    }
    return kNone;
}

// A*, with the straight line as its estimate.
std::vector<int> GridGraph::Search(int start, int goal) const {
    struct Visit {
        float cost = INFINITY;
        int from = kNone;
        bool closed = false;
    };
    std::unordered_map<int, Visit> visits;
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto remaining = [&, end = PositionOf(goal)](int node) { return Distance(PositionOf(node), end); };

    // Where the way back starts. It becomes the goal once that is taken from the queue; if the
    // goal cannot be reached, the queue runs dry and the nearest node found remains.
    int closest = start;
    visits[start].cost = 0;
    open.emplace(0, start);
    while (!open.empty() && closest != goal) {
        const int node = open.top().second;
        open.pop();
        // Stays valid while `visits[next]` adds entries below, as an unordered_map does not move
        // its elements.
        Visit& visit = visits[node];
        // A node is queued again whenever a cheaper way to it turns up, so older entries are
        // skipped here.
        if (std::exchange(visit.closed, true)) continue;
        if (remaining(node) < remaining(closest)) closest = node;
        for (const auto [x, z] : {Cell{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
            const int next = Neighbour(node, x, z);
            if (next == kNone) continue;
            Visit& known = visits[next];
            const float cost = visit.cost + Distance(PositionOf(node), PositionOf(next));
            if (known.closed || !(cost < known.cost)) continue;
            known = {cost, node};
            open.emplace(cost + remaining(next), next);
        }
    }

    std::vector<int> nodes;
    for (int node = closest; node != kNone; node = visits[node].from) nodes.push_back(node);
    std::ranges::reverse(nodes);
    return nodes;
}

std::vector<Vector3> GridGraph::FindPath(Vector3 from, Vector3 to) const {
    const int start = NearestNode(from);
    const int goal = NearestNode(to);
    if (start == kNone || goal == kNone) return {};

    const std::vector<int> nodes = Search(start, goal);
    std::vector<Vector3> corners;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Vector3 position = PositionOf(nodes[i]);
        // Measured from the last corner kept, and both ends stay. Nodes at (0, 0), (1, 0), (2, 0)
        // and (2, 1) leave (0, 0), (2, 0) and (2, 1).
        const bool isStraight =
            i > 0 && i + 1 < nodes.size() && Angle(position - corners.back(), PositionOf(nodes[i + 1]) - position) < 1;
        if (!isStraight) corners.push_back(position);
    }
    return corners;
}

}  // namespace Vessa
