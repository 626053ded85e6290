#pragma once

#include <unordered_map>

#include "engine/base/StringMap.h"
#include "streaming/resources/Loader.h"

class ResLoadComponent;

namespace Tessel {

/// Loads on behalf of one owner, and keeps count, so that `ReleaseAll` can give everything back.
class ResLoad : public Shared {
public:
    /// For the scripts: holders that `GetResLoad` prefers to the one on the owner's object.
    static inline std::unordered_map<Ref<Component>, Ref<ResLoadComponent>> resDic;
    /// Every context that was not disposed; a forced cleanup releases them all.
    static inline std::vector<Ref<ResLoad>> allResourceRef;

    /// The context of the owner's scene object, which is released when that is destroyed. Empty for an empty owner.
    static Ref<ResLoad> GetResLoad(const Ref<Component>& owner);
    /// An empty context without an owner, from the pool.
    static Ref<ResLoad> Create();
    /// Gives it back to the pool. This releases nothing.
    static void Recycle(const Ref<ResLoad>& context);
    static int GetLoadID();

    /// Use `Create`.
    ResLoad();

    /// Gives the context's own id for the load, or `kNoRequest`. An asset that the context holds is handed to `action`
    /// at once. An error in a later call of `action` is logged.
    int LoadAssetAsync(const std::string& path, const TypeInfo& type, AsyncPriority priority, CallBackObject action);
    Ref<Loader> LoadAssetAsyncCo(const std::string& path, const TypeInfo& type,
                                 AsyncPriority priority = AsyncPriority::Async);
    Ref<Object> LoadAsset(const std::string& path, const TypeInfo& type);
    /// The instance belongs to the caller.
    int LoadGameObjectInstantiate(const std::string& path, AsyncPriority priority, CallBackObject action);

    /// Releases what was loaded and cancels what is pending, whose callbacks still come, empty; each of those gives
    /// back its own reference then. It stays usable.
    void ReleaseAll();
    void Dispose();

    static void Describe(Type<ResLoad>& type);

    std::string name;

private:
    struct Pending {
        int handleId;
        std::string path;
    };

    Ref<Object> Held(std::string_view path, const TypeInfo& type) const;
    int Track(int loadId, int handleId, const std::string& path);
    void Clean();

    /// The pending requests, by load id.
    std::unordered_map<int, Pending> loadID2IndexID;
    StringMap<Ref<Object>> objDic;
    StringMap<int> refCount;
    bool pooled_ = false;
};

struct ResLoadEx {
    static Ref<ResLoad> GetResLoad(const Ref<Component>& owner) { return ResLoad::GetResLoad(owner); }
};

}  // namespace Tessel

/// Holds the loading context of its scene object.
class ResLoadComponent : public Component {
public:
    const Ref<Tessel::ResLoad>& Context();

protected:
    void TearDown() override;

private:
    Ref<Tessel::ResLoad> context_;
};
