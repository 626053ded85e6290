/*
 * Loads models asynchronously, places them under one root and destroys them on request. A map
 * holds an entry for each uid, whose unloadPending flag lets an unload wait for the load to finish
 * or be withdrawn by a new LoadAsync. Models are destroyed only inside Unload, which sweeps the
 * queue of waiting uids.
 */
#include "world/quadtree/ObjManager.h"

#include "engine/reflect/Type.h"
#include "engine/scene/ObjectTemplate.h"
#include "streaming/resources/ResourceManager.h"

namespace Vosk::QuadTree {

void ObjManager::LoadAsync(const ObjData& objData) {
    const auto [entry, isNew] = activeSceneObjDatas.try_emplace(objData.uid);
    entry->second.unloadPending = false;
    if (isNew) StartSequence(Load(objData));
}

void ObjManager::Unload(int uid) {
    if (const auto entry = activeSceneObjDatas.find(uid); entry != activeSceneObjDatas.end()) {
        entry->second.unloadPending = true;
        if (entry->second.status == SceneObjStatus::Loaded) unloadUids.push_back(uid);
    }
    for (const int waiting : unloadUids) {
        const auto entry = activeSceneObjDatas.find(waiting);
        // A uid can be queued twice: if 5 arrives while its unload is pending, is wanted again and
        // is then unloaded, the queue holds 5, 5. The second finds no entry.
        if (entry == activeSceneObjDatas.end() || !entry->second.unloadPending) continue;
        Destroy(entry->second.obj);
        activeSceneObjDatas.erase(entry);
    }
    unloadUids.clear();
}

void ObjManager::OnCreate() {
    Instance = this;
    sceneObjectRoot = SceneObject::Find("SceneObject");
}

// Taken by value, as the coroutine may outlive the caller's reference.
Sequence ObjManager::Load(ObjData objData) {
    const Ref<Tessel::Loader> loader = Tessel::ResourceManager::LoadAssetCo(objData.resPath, TypeOf<SceneObject>());
    co_await loader;
    const Ref<SceneObject> model = Cast<SceneObject>(loader->asset);
    loader->Dispose();
    // The entry stays at Loading, so try_emplace never again reports this uid as new.
    if (!model) co_return;

    const Ref<SceneObject> placed = Instantiate(*model, objData.pos, objData.rot, sceneObjectRoot->GetTransform());
    if (placed) placed->GetTransform().SetLocalScale(objData.scale);
    SceneObjData& data = activeSceneObjDatas[objData.uid];
    data.status = SceneObjStatus::Loaded;
    data.obj = placed;
    if (data.unloadPending) unloadUids.push_back(objData.uid);
}

void ObjPrefabData::Describe(Type<ObjPrefabData>& type) {
    type.Field("prefabPath", &ObjPrefabData::prefabPath, Stored).Field("modelSize", &ObjPrefabData::modelSize, Stored);
}

}  // namespace Vosk::QuadTree
