#pragma once

#include "streaming/resources/Loader.h"

namespace Tessel {

class ResLoad;

/// Loads, instantiates and releases the assets of the packages. A path is a full one, a file name, or relative to
/// "Assets/AssetsPackage/". Each load counts one reference on its asset, for the caller to `Release`; an instance holds
/// its template's until it is destroyed. A missing asset is logged and comes back empty. Before `Initialize` there are
/// no assets. Main thread only.
class ResourceManager {
public:
    /// A loading context for the scripts.
    static Ref<ResLoad>& defaultLoad();
    /// Of the delivery that is under way.
    static inline LoadCallBackType CurrentCallBackType = LoadCallBackType::None;
    /// The scripts' callback for every result that has no callback of its own.
    static inline Callback<void(int, const Ref<Object>&, int)> loadCallBack;
    /// Called with 0 before each cache clean.
    static inline Callback<void(int)> onOpAction;
    /// Run after each of the loader's garbage collections.
    static inline Action LuaGC;
    static inline TesselMode mode = TesselMode::Bundle;
    static inline bool isInited = false;
    /// Only the scripts set these. The launch and the hot update stop at the flag.
    static inline bool error = false;
    static inline std::string errorMsg;

    static bool BundleMode() { return mode == TesselMode::Bundle; }
    static bool fileError();
    static int assetCount();

    /// Starts a new loader over a newly read manifest. The requests of the one before are never delivered.
    static void Initialize();
    /// Reads the manifest again and empties the cache.
    static void ReInit();
    static bool IsInited();
    /// Makes `loadCallBack` the default for single results.
    static void SetLoadedCallBack();
    static void SetLoadedCallBackArray(CallBackObjectArray action);
    static void OnAction(int value) { onOpAction(value); }
    static void LogActiveCount();

    /// Replaces `path` by its full form; an unknown one is logged and left as it is.
    static bool GetRealPath(std::string& path);
    static bool ShortToFullPath(std::string_view shortPath, std::string& fullPath);
    static bool ShortToFullPath(int id, std::string& fullPath);
    /// The name under which a file is stored; empty for an unknown one.
    static std::string GetMD5(const std::string& file);
    static std::string SearchFilePath(const std::string& fileName);
    static std::string SearchPathMD5(const std::string& fileName);
    static std::string GetPersistentFile(const std::string& fileName);
    static std::string GetStreamRootFile(const std::string& fileName);

    // Each gives the request's id, or `kNoRequest`. An `action` is called exactly once: before this returns when the
    // load fails at once. Without one, the result goes to the registered callback or else to the default.
    static int LoadAssetAsync(std::string_view path, const TypeInfo& type, AsyncPriority priority,
                              CallBackObject action);
    static int LoadAssetAsyncInstantiate(std::string_view path, AsyncPriority priority, CallBackObject action);
    static int AsyncLoadAsset(std::string_view path, const TypeInfo& type, AsyncPriority priority);
    static int AsyncLoadAsset(std::string_view path, int typeID, AsyncPriority priority);
    /// By an id of the `StringMapping`.
    static int AsyncLoadAsset(int id, const TypeInfo& type, AsyncPriority priority);
    static int AsyncLoadInstantiate(std::string_view path, AsyncPriority priority);
    /// Leaves the pending overrides alone.
    static int AsyncLoadInstantiate(std::string_view path, int typeID, AsyncPriority priority);

    /// Each raises an `Error` when the request has a callback already.
    static void RegisterCallBack(int handleId, CallBackObject callBack);
    static void RegisterCallBackArray(int handleId, CallBackObjectArray callBack);
    /// The callback of a single request that was still pending comes all the same, empty and as `Cancel`.
    static bool StopLoad(int id);

    static Ref<Loader> LoadAssetCo(std::string_view path, const TypeInfo& type,
                                   AsyncPriority priority = AsyncPriority::Async);
    static Ref<Loader> LoadAssetAsyncInstantiateCo(std::string_view path,
                                                   AsyncPriority priority = AsyncPriority::Async);
    /// Done at once; it loads nothing.
    static Ref<Loader> LoadAssetBundleAsync(std::string_view bundle);

    // Overrides for the instance of the next instantiation request that is queued.
    static void SetInstantiatePosition(float x, float y, float z, float w);
    static void SetInstantiateScale(float x, float y, float z, float w);
    static void SetInstantiateActive(bool active);

    /// At once. Empty also while one of the asset's bundles is loading asynchronously.
    static Ref<Object> LoadAsset(std::string_view path, const TypeInfo& type);
    static Ref<Object> LoadAsset(std::string_view path, int typeID);
    template <class T>
    static Ref<T> LoadAsset(std::string_view path) {
        return Cast<T>(LoadAsset(path, TypeOf<T>()));
    }
    /// A text asset's content, with no reference left to release.
    static std::optional<Bytes> LoadBytes(std::string_view path);
    static std::optional<Bytes> LoadLuaBytes(std::string_view path) { return LoadBytes(path); }

    // Each adds `num` to the asset's count, so -1 releases one reference.
    static void Release(const Ref<Object>& asset, int num);
    static void Release(int instanceId, int num);
    static void Release(std::string_view fullPath, int num);
    static int GetRefCount(const Ref<Object>& asset);
    /// The template that the loader made `instance` from.
    static bool GetGameObjectOfAsset(const Ref<Object>& instance, Ref<Object>& asset);

    /// Frees what has no reference left, in the next cleaning pass or at once.
    static void CleanMemory(bool immediate);
    /// Releases every reference and cancels the loads in flight first. With `forceUnload`, which counts only together
    /// with `immediate`, the instances and the loaded objects are destroyed too.
    static void ForceCleanup(bool immediate, bool forceUnload);

    /// Each queues the manifest's list. Preloaded bundles stay for the whole run.
    static void PreloadAsset();
    static void PreloadBundle();
    static void AddPreLoadAsset(const std::string& asset);
    static void AddPreLoadAsset(int id);

    /// Lets scripts name a type by number. Raises an `Error` for an id that is bound. A load by an id that is not bound
    /// asks for no type, and comes back empty.
    static void SetTypeID(const TypeInfo& type, int id);
    static bool GetTypeID(int id, const TypeInfo*& type);

    static void Describe(Type<ResourceManager>& type);
};

}  // namespace Tessel
