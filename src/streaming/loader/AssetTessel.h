#pragma once

#include "streaming/loader/BundleReference.h"

namespace Tessel {

/// The reference count of one asset path. While it is not 0, each of the asset's bundles holds one count for the path.
class AssetTessel {
public:
    /// References that are not disposed.
    static inline int Count = 0;

    explicit AssetTessel(SharedName path);
    AssetTessel(const AssetTessel&) = delete;
    AssetTessel& operator=(const AssetTessel&) = delete;
    ~AssetTessel() { Dispose(); }

    /// Names the asset's bundles, in place of those named before; their counts move along.
    void Bind(BundleReferencePtr main, std::span<const BundleReferencePtr> dependencies);

    int ReferenceCount() const { return referenceCount; }
    void AddRefCount(int change);

    /// All its bundles are usable.
    bool abDone() const;
    void StartAsyncLoad(const TypeInfo& type, bool wholeBundle);
    /// No asset load is left on any of its bundles.
    bool loadAssetAsyncIsDone() const;
    /// At once. Empty unless `abDone`, since an asset made without its dependencies would stay incomplete.
    Ref<Object> LoadAsset(const TypeInfo& type) const;

    /// Lets go of the bundles. A request may still hold it then, and finds that it loads nothing.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    const int uid = GUID::GetUID();
    /// The location's name, which the bundles' records of the path share.
    const SharedName sharedPath;
    const std::string& assetPath = *sharedPath;

private:
    void BundleRefCount(int change) const;

    BundleReferencePtr mainRef;
    std::vector<BundleReferencePtr> bundleRefs;
    int referenceCount = 0;
    bool disposed_ = false;
};

using AssetTesselPtr = std::shared_ptr<AssetTessel>;

}  // namespace Tessel
