/*
 * Keeps track of the enabled finders and answers path requests from the graph whose walkable node
 * is nearest to the start. Queued bounds are scanned again before a search, so a path takes
 * account of changes queued in the same frame.
 */
#include "engine/navigation/PathFinder.h"

#include "engine/base/Immortal.h"

namespace Vessa {
namespace {

/// In cells, from a node to its cell's corner and a little more.
constexpr float kCellReach = 0.75f;

// In the order of enabling. When the last one is disabled, the one before it becomes active again.
struct Enabled {
    std::vector<Ref<PathFinder>> finders;
};

}  // namespace

Ref<PathFinder> PathFinder::Active() {
    const auto& finders = Immortal<Enabled>().finders;
    return finders.empty() ? nullptr : finders.back();
}

void PathFinder::OnEnable() {
    Immortal<Enabled>().finders.emplace_back(this);
}

void PathFinder::OnDisable() {
    std::erase(Immortal<Enabled>().finders, this);
}

void PathFinder::ApplyUpdates() {
    // Empties the queue first, so that each update is applied once, to every graph.
    for (const Bounds& bounds : std::exchange(updates_, {})) {
        for (const Ref<GridGraph>& graph : graphs_) graph->Rescan(bounds);
    }
}

std::vector<Vector3> PathFinder::FindPath(Vector3 from, Vector3 to) {
    ApplyUpdates();
    Ref<GridGraph> nearest;
    float least = INFINITY;
    for (const Ref<GridGraph>& graph : graphs_) {
        const auto node = graph->NearestWalkable(from);
        if (!node || Distance(*node, from) >= least) continue;
        nearest = graph;
        least = Distance(*node, from);
    }

    std::vector<Vector3> path = nearest ? nearest->FindPath(from, to) : std::vector<Vector3>();
    // Also covers the case without a graph, so `nearest` is set below.
    if (path.empty()) return {to};
    // For nodes of size 2 the limit is 1.5. The height stays that of the node, as `to` may float
    // above the ground.
    if (Distance(path.back().Flat(), to.Flat()) <= nearest->NodeSize() * kCellReach) {
        path.back() = {to.x, path.back().y, to.z};
    }
    return path;
}

}  // namespace Vessa
