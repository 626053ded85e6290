/*
 * Keeps the books for one owner's loads, so that they can be given back together. Each load that
 * goes to `ResourceManager` first raises the path's count; a finished asset is then held by path,
 * and a queued request is recorded under the context's own load id. `ReleaseAll` cancels the
 * recorded requests, releases the held assets and clears the books. `ResLoadComponent` ties a
 * context to a scene object and releases it at teardown.
 */
#include "streaming/resources/ResLoad.h"

#include "engine/reflect/Type.h"
#include "packagefs/runtime/CacheFactory.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"
#include "streaming/resources/ResourceManager.h"

namespace Tessel {

ResLoad::ResLoad() {
    // The list holds a reference of its own. `Dispose` removes the entry; `Recycle` does not.
    allResourceRef.emplace_back(this);
}

Ref<ResLoad> ResLoad::GetResLoad(const Ref<Component>& owner) {
    if (!owner) return nullptr;
    if (const Ref<ResLoadComponent>* holder = Lookup(resDic, owner); holder && *holder) return (*holder)->Context();
    return owner->Owner().GetOrAddComponent<ResLoadComponent>()->Context();
}

Ref<ResLoad> ResLoad::Create() {
    Ref<ResLoad> context = CacheFactory<ResLoad>::New();
    context->pooled_ = false;
    // Forgets what the last use left in the books without releasing it, so `ReleaseAll` has to
    // come before `Recycle`.
    context->Clean();
    return context;
}

void ResLoad::Recycle(const Ref<ResLoad>& context) {
    if (context && !std::exchange(context->pooled_, true)) CacheFactory<ResLoad>::Recycle(context);
}

int ResLoad::GetLoadID() {
    static int _loadID = 0;
    return _loadID++;
}

Ref<Object> ResLoad::Held(std::string_view path, const TypeInfo& type) const {
    const Ref<Object>* held = Lookup(objDic, path);
    // An asset held under this path but of another type counts as not held, so the caller goes on
    // to a real load.
    return held && *held && (*held)->GetType().IsA(type) ? *held : nullptr;
}

int ResLoad::Track(int loadId, int handleId, const std::string& path) {
    // A load that was never queued has nothing to cancel and is not recorded, although its count
    // stays raised; `ReleaseAll` allows for that.
    if (handleId == kNoRequest) return kNoRequest;
    loadID2IndexID[loadId] = {handleId, path};
    return loadId;
}

int ResLoad::LoadAssetAsync(const std::string& path, const TypeInfo& type, AsyncPriority priority,
                            CallBackObject action) {
    const int loadId = GetLoadID();
    if (const Ref<Object> held = Held(path, type)) {
        action(loadId, held);
        return loadId;
    }
    ++refCount[path];
    // The reference to the context keeps it alive until the delivery, even if its owner is gone by
    // then.
    auto wrapper = [self = Ref(this), path, loadId, action = std::move(action)](int handleId,
                                                                                const Ref<Object>& asset) {
        if (asset && !self->objDic[path]) self->objDic[path] = asset;
        // Erased before `action` runs, so that a `ReleaseAll` from inside it does not try to stop
        // the request being delivered.
        self->loadID2IndexID.erase(loadId);
        try {
            action(handleId, asset);
        } catch (const std::exception& error) {
            Debug::LogException(error, "");
        }
    };
    return Track(loadId, ResourceManager::LoadAssetAsync(path, type, priority, std::move(wrapper)), path);
}

Ref<Loader> ResLoad::LoadAssetAsyncCo(const std::string& path, const TypeInfo& type, AsyncPriority priority) {
    Ref<Loader> loader = Loader::Create();
    // If the context already holds the asset, the receiver runs inside this call and the loader
    // comes back done.
    LoadAssetAsync(path, type, priority, loader->Receiver());
    return loader;
}

Ref<Object> ResLoad::LoadAsset(const std::string& path, const TypeInfo& type) {
    if (Ref<Object> held = Held(path, type)) return held;
    ++refCount[path];
    Ref<Object> asset = ResourceManager::LoadAsset(path, type);
    if (asset) objDic[path] = asset;
    return asset;
}

int ResLoad::LoadGameObjectInstantiate(const std::string& path, AsyncPriority priority, CallBackObject action) {
    ++refCount[path];
    const int loadId = GetLoadID();
    // The instance is handed on without being entered in `objDic`, because it is the caller's to
    // destroy.
    auto wrapper = [self = Ref(this), loadId, action = std::move(action)](int handleId, const Ref<Object>& instance) {
        self->loadID2IndexID.erase(loadId);
        action(handleId, instance);
    };
    return Track(loadId, ResourceManager::LoadAssetAsyncInstantiate(path, priority, std::move(wrapper)), path);
}

void ResLoad::ReleaseAll() {
    // A stopped request gives back what it took when it is delivered, so its load is not released here.
    for (const auto& [loadId, pending] : loadID2IndexID) {
        // With three counted loads of a path and one of them stopped, 2 remain to be released
        // below.
        if (ResourceManager::StopLoad(pending.handleId)) --refCount[pending.path];
    }
    for (const auto& [path, asset] : objDic) {
        // The count includes loads that never took a reference, and an asset below 0 would never be freed.
        const int held = std::min(refCount[path], ResourceManager::GetRefCount(asset));
        if (held > 0) ResourceManager::Release(asset, -held);
    }
    Clean();
}

void ResLoad::Clean() {
    refCount.clear();
    loadID2IndexID.clear();
    objDic.clear();
}

void ResLoad::Dispose() {
    // The list may hold the last reference, so this one keeps the object alive until `ReleaseAll`
    // is through.
    const Ref<ResLoad> self = this;
    std::erase(allResourceRef, self);
    ReleaseAll();
}

void ResLoad::Describe(Type<ResLoad>& type) {
    type.Constructor<>()
        .Field("resDic", &resDic)
        .Field("allResourceRef", &allResourceRef)
        .Field("name", &ResLoad::name)
        .Function("GetResLoad", &GetResLoad)
        .Function("Create", &Create)
        .Function("Recycle", &Recycle)
        .Function("GetLoadID", &GetLoadID)
        .Method("LoadAssetAsync", &ResLoad::LoadAssetAsync)
        .Method("LoadAssetAsyncCo", &ResLoad::LoadAssetAsyncCo)
        .Method("LoadAsset", &ResLoad::LoadAsset)
        .Method("LoadGameObjectInstantiate", &ResLoad::LoadGameObjectInstantiate)
        .Method("ReleaseAll", &ResLoad::ReleaseAll)
        .Method("Dispose", &ResLoad::Dispose);
}

}  // namespace Tessel

const Ref<Tessel::ResLoad>& ResLoadComponent::Context() {
    if (!context_) context_ = Tessel::ResLoad::Create();
    return context_;
}

// Not `OnDestroy`, which an object that was never active does not get.
void ResLoadComponent::TearDown() {
    Component::TearDown();
    // Released first, since going back to the pool gives back no references. The exchange then
    // leaves the component without a pointer to a context that may soon serve another owner.
    if (context_) context_->ReleaseAll();
    Tessel::ResLoad::Recycle(std::exchange(context_, nullptr));
}
