#pragma once

#include <map>

#include "core/singleton/MonoSingleton.h"

namespace Vessa {
class GridGraph;
class PathFinder;
}  // namespace Vessa

/// Builds the navigation graphs of one exhibition at a time.
class AStarManager : public MonoSingleton<AStarManager> {
public:
    enum class GraphType { GridGraph, LayeredGridGraph };

    /// Removes the graphs of every other exhibition, then adds one for this and scans it. `rayLength` is how far above
    /// the grid the ground is looked for.
    void GeneralGridGraph(int exhibitionID, GraphType graphType, Vector3 center, Vector3 rotation, int width, int depth,
                          float nodeSize, float rayLength);
    /// Has the graphs scanned again where the object's collider is.
    void UpdateGridGraph(SceneObject& obj);

    static void Describe(Type<AStarManager>& type);

private:
    void Init() override;

    Ref<PathFinder> m_CurAstarPath;
    std::map<int, std::vector<Ref<GridGraph>>> m_CurNavGraphDic;
};
