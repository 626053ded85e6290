#pragma once

#include "engine/navigation/GridGraph.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

/// Holds the graphs that agents walk on.
class PathFinder : public Component {
public:
    /// Of the enabled ones the latest; empty when there is none.
    static Ref<PathFinder> Active();

    const std::vector<Ref<GridGraph>>& Graphs() const { return graphs_; }
    void AddGraph(GridGraph& graph) { graphs_.emplace_back(graph); }
    void RemoveGraph(const Ref<GridGraph>& graph) { std::erase(graphs_, graph); }
    /// Has the graphs scanned again there, late in the frame or before the next search.
    void QueueUpdate(const Bounds& bounds) { updates_.push_back(bounds); }

    /// On the graph nearest to `from`. It ends at `to` itself when that lies on a node that can be reached. Without a
    /// walkable node it leads straight there.
    std::vector<Vector3> FindPath(Vector3 from, Vector3 to);

    static void Describe(Type<PathFinder>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override { ApplyUpdates(); }
    void ApplyUpdates();

    std::vector<Ref<GridGraph>> graphs_;
    std::vector<Bounds> updates_;
};

}  // namespace Vessa
