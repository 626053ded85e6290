#pragma once

#include "streaming/loader/BundleReference.h"

namespace Tessel {

/// The asset loader's bundles: those that are loaded, and those that wait for their turn or are loading.
class BundleLoader {
public:
    /// The reference of that bundle. A new one is loaded at once if that is allowed, and queued otherwise.
    BundleReferencePtr LoadBundleRef(const std::string& name);

    void BeginTick() { freeImmediateLoadBundleCount = 0; }
    /// Begins the loads that the budgets allow, in the order they were queued.
    void TickLoadBundle(double tickTime);
    /// Takes in the finished loads. One that gave no bundle is a package file error.
    void TickLoadBundleIsDone();
    /// The references stay queued, so later ticks load them again.
    void StopLoading();
    /// Disposes the loaded bundles whose count is 0. True when there was one.
    bool CleanBundleRef();

    /// Synchronous mode: every new bundle is loaded at once.
    bool immediateLoad = false;
    /// Bundles loaded at once in this tick.
    int FreeImmediateLoadBundleCount() const { return freeImmediateLoadBundleCount; }

private:
    /// False when the tick's allowance is used up, or the load turned asynchronous.
    bool ImmediateLoadBundle(BundleReference& bundle);
    void AddAssetBundle(const BundleReferencePtr& bundle);

    StringMap<BundleReferencePtr> bundleRefLoaded;
    StringMap<BundleReferencePtr> asyncLoadingBundle;
    /// The same, in the order they were queued.
    std::vector<BundleReferencePtr> asyncLoadingBundleBrother;
    int freeImmediateLoadBundleCount = 0;
};

}  // namespace Tessel
