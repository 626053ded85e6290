#pragma once

#include <unordered_map>
#include <unordered_set>

#include "streaming/loader/AssetTessel.h"

namespace Tessel {

/// The assets that the loader has handed out, for as long as their count is not 0, the instances that it has made, and
/// the pins of the bundles that the manifest keeps loaded.
class ResourceCache {
public:
    static ResourceCache& Instance();
    /// Drops every record; no count changes.
    static void Reset();

    /// An empty asset is ignored. The count is the caller's to raise.
    void StoreAsset(const Ref<Object>& asset, const AssetTesselPtr& reference);
    // Each adds `num` to the count. False for 0, and for an asset that is not recorded.
    bool ReleaseAsset(const Ref<Object>& asset, int num);
    bool ReleaseAsset(std::string_view path, int num);
    bool ReleaseAsset(int instanceId, int num);
    /// Adds `num` to the count, and at 0 forgets the reference's assets.
    void ReleaseReference(AssetTesselPtr reference, int num);
    /// Drops the records of the reference's assets; its count stays.
    void Forget(const AssetTessel& reference);
    int GetRefCount(const Ref<Object>& asset) const;
    int assetCount() const { return static_cast<int>(assetDic.size()); }

    /// The instance takes over one count of its template.
    void StoreGameObject(const Ref<Object>& instance, const Ref<Object>& original, const AssetTesselPtr& reference);
    /// Destroys the instance; the next cleaning pass gives its count back. Always false.
    static bool ReleaseGameObject(const Ref<Object>& instance);
    /// Empty when the loader did not make `instance`.
    Ref<Object> GetGameObjectOfAsset(const Ref<Object>& instance) const;
    /// Gives back the counts of the destroyed instances. A forced pass gives back all of them and the pins, and
    /// destroys the instances while `TesselConfig::bundleUnload` is on.
    void TickCleanGameObject(bool forceCleanAll);

    /// An asset has lost its last reference. A text goes at once; while `TesselConfig::unloadAsset` is on, so does
    /// everything but a template. The rest goes with its bundle.
    static void UnloadBundleReference(const Ref<Object>& asset);

    void SetStoreList(std::span<const std::string> bundleNames);
    bool IsStore(const std::string& bundleName) const { return storeHash.contains(bundleName); }
    void Pin(const BundleReferencePtr& bundle);
    /// Gives the pins back, and pins nothing more until the next store list.
    void ForceCleanStore();

private:
    /// Most paths yield one object; a picture may be out as a texture and as a sprite.
    struct PathRecord {
        AssetTesselPtr reference;
        int instanceId;
        /// Kept apart, so that a path of one object needs no list.
        std::vector<int> otherIds;
    };
    struct AssetRecord {
        Ref<Object> asset;
        AssetTesselPtr reference;
    };
    struct InstanceRecord {
        Ref<Object> original;
        AssetTesselPtr reference;
    };

    /// By instance id.
    RecyclingMap<int, AssetRecord> assetDic;
    /// The keys are the references' own paths.
    RecyclingMap<std::string_view, PathRecord, StringHash> path2StreamDic;
    std::unordered_map<Ref<Object>, InstanceRecord> go2asset;
    std::unordered_set<std::string> storeHash;
    StringMap<BundleReferencePtr> storeDic;
};

}  // namespace Tessel
