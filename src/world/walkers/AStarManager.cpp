/*
 * Builds the walkers' navigation grids and hands them to the `PathFinder` on the manager's own
 * object. `m_CurNavGraphDic` records which graphs belong to which exhibition, so that building for
 * one can remove those of the others. `UpdateGridGraph` later refreshes the area around a single
 * object.
 */
#include "world/walkers/AStarManager.h"

#include "core/logging/Logger.h"
#include "engine/navigation/PathFinder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace {

constexpr float kWalkerDiameter = 1.5f;
constexpr float kWalkerHeight = 1.6f;
constexpr float kLayeredClimb = 0.8f;

/// Empty for an unknown type.
Ref<GridGraph> MakeGraph(AStarManager::GraphType type) {
    if (type == AStarManager::GraphType::GridGraph) return New<GridGraph>();
    if (type != AStarManager::GraphType::LayeredGridGraph) return nullptr;
    // The layered kind has its own height and climb settings, on top of the collision settings
    // that both kinds share.
    const auto graph = New<LayeredGridGraph>();
    graph->characterHeight = kWalkerHeight;
    graph->maxClimb = kLayeredClimb;
    return graph;
}

// Three layers block a walker, while the ground's height is taken from "Default" alone.
void SetCommonGridGraphProperty(GridGraph& graph) {
    graph.collisionDiameter = kWalkerDiameter;
    graph.collisionHeight = kWalkerHeight;
    graph.obstacleMask = Layers::MaskOf("Obstacle") | Layers::MaskOf("ParkingLayer") | Layers::MaskOf("ObstacleDriver");
    graph.heightMask = Layers::MaskOf("Default");
}

}  // namespace

void AStarManager::Init() {
    Owner().KeepAcrossLoads();
    m_CurAstarPath = Owner().GetOrAddComponent<PathFinder>();
}

// Calls for the same exhibition add up: its earlier graphs stay and the new one joins them.
void AStarManager::GeneralGridGraph(int exhibitionID, GraphType graphType, Vector3 center, Vector3 rotation, int width,
                                    int depth, float nodeSize, float rayLength) {
    for (auto& [exhibition, graphs] : m_CurNavGraphDic) {
        if (exhibition == exhibitionID) continue;
        // `exchange` leaves an empty list behind while the old graphs are removed, so a later call
        // won't remove them twice.
        for (const Ref<GridGraph>& graph : std::exchange(graphs, {})) m_CurAstarPath->RemoveGraph(graph);
    }

    const Ref<GridGraph> graph = MakeGraph(graphType);
    if (!graph) return Logger::Log("未知的GraphType");
    graph->center = center;
    graph->rotation = rotation;
    graph->rayStartHeight = rayLength;
    graph->SetDimensions(width, depth, nodeSize);
    SetCommonGridGraphProperty(*graph);

    m_CurAstarPath->AddGraph(*graph);
    m_CurNavGraphDic[exhibitionID].push_back(graph);
    // Comes last, when the position, size and layer masks are all set and the graph belongs to the
    // path finder.
    graph->Scan();
}

// Queues the area of the object's collider and leaves the rest of the grid alone. An object
// without a collider changes nothing.
void AStarManager::UpdateGridGraph(SceneObject& obj) {
    if (const auto collider = obj.GetComponent<Collider>()) m_CurAstarPath->QueueUpdate(collider->GetBounds());
}
