#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/base/RecyclingAllocator.h"
#include "engine/base/StringMap.h"
#include "streaming/loader/Location.h"

namespace Tessel {

/// One bundle while the loader needs it: its load, its stream, who counts on it, and the assets taken from it.
class BundleReference {
public:
    /// References that are not disposed.
    static inline int Count = 0;
    /// Asynchronous bundle loads in flight.
    static inline int asyncReqBundleCount = 0;

    explicit BundleReference(std::string name);
    BundleReference(const BundleReference&) = delete;
    BundleReference& operator=(const BundleReference&) = delete;
    /// What was loaded from the bundle lives on.
    ~BundleReference();

    /// Not usable.
    bool EmptyBundle() const { return !assetBundle; }
    bool IsLoading() const { return static_cast<bool>(asyncReqBundle); }
    bool IsLoadDone() const { return asyncReqBundle && asyncReqBundle->IsDone(); }

    /// From a loose file of the bundle's name, else from the packages. True when it was done at once, whether or not
    /// there is a bundle now.
    bool LoadBundle(bool isAsync, bool immediateLoad);
    /// Takes the bundle of the asynchronous load.
    void SetAssetBundle();
    /// Ends every load, and unloads the bundle without its objects.
    void StopLoading();

    /// At once; empty when the bundle or the asset is missing.
    Ref<Object> Load(const SharedName& path, const TypeInfo& type);
    /// Loads of one path share a request, and an asset that is loaded needs none.
    void StartAsyncLoadAsset(const SharedName& path, const TypeInfo& type);
    void AsyncLoadAll();
    /// Collects the finished asset loads; true when none is left.
    bool TickLoad();

    /// One count for each asset path in use, and the pins.
    int ReferenceCount() const { return referenceCount; }
    void BundleRefCount(int change) { referenceCount += change; }
    /// When the path's count reaches 0, its asset is let go.
    void BundleRefCount(int change, const SharedName& assetPath);

    /// Unloads the bundle, with its objects while `TesselConfig::bundleUnload` is on.
    void Dispose();
    /// Does nothing: a bundle goes only when the cache clean disposes it.
    void TryUnload() {}

    const int uid = GUID::GetUID();
    const std::string bundleName;

private:
    struct AssetUse {
        /// The type matters because one path may yield several objects, such as a picture's texture and its sprite.
        bool Holds(const TypeInfo& type) const;

        /// Keeps the key alive.
        SharedName path;
        int count = 0;
        bool requested = false;
        Ref<Object> asset;
    };

    using Uses = RecyclingMap<std::string_view, AssetUse, StringHash>;

    Uses::iterator UseOf(const SharedName& path);

    void Unload(bool withObjects);

    Ref<AssetBundle> assetBundle;
    StreamPtr fileStream;
    Ref<BundleRequest> asyncReqBundle;
    int referenceCount = 0;
    bool disposed_ = false;
    /// By asset path.
    Uses uses_;
    /// Each names the use that it loads for, which stays while the load is in flight.
    std::vector<std::pair<AssetUse*, Ref<AssetRequest>>> reqAssets;
    Ref<AssetRequest> reqAllAssets;
    AssetObjects allAsset;
};

using BundleReferencePtr = std::shared_ptr<BundleReference>;

}  // namespace Tessel
