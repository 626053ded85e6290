#pragma once

#include <unordered_map>

#include "world/quadtree/Tree.h"

namespace Vosk::QuadTree {

enum class SceneObjStatus { Loading, Loaded };

struct SceneObjData {
    SceneObjStatus status = SceneObjStatus::Loading;
    Ref<SceneObject> obj;
    /// Its cell has left the view.
    bool unloadPending = false;
};

/// Loads and places the tree's models under the object "SceneObject", and destroys them again. A model whose asset
/// cannot be loaded is never tried again.
class ObjManager : public Component {
public:
    /// The one that was created last.
    static inline Ref<ObjManager> Instance;

    /// For a model that is loading or loaded, this only cancels a pending unload.
    void LoadAsync(const ObjData& objData);
    /// A model that is still loading is destroyed by the first call after it has arrived, whichever model that is for.
    void Unload(int uid);

private:
    void OnCreate() override;

    Sequence Load(ObjData objData);

    std::unordered_map<int, SceneObjData> activeSceneObjDatas;
    /// The loaded models that wait for the next sweep; those still loading join when they arrive.
    std::vector<int> unloadUids;
    Ref<SceneObject> sceneObjectRoot;
};

/// Facts about a model, stored on its template.
class ObjPrefabData : public Component {
public:
    std::string prefabPath;
    Vector3 modelSize;

    static void Describe(Type<ObjPrefabData>& type);
};

}  // namespace Vosk::QuadTree
