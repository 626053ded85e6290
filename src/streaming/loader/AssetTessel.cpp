/*
 * Turns the many references to one asset path into a single count on each of its bundles, and
 * passes loads on to the main bundle. The dependencies are never asked for the asset; they only
 * have to be usable before it is loaded. `Bind` must come before a load can do anything.
 */
#include "streaming/loader/AssetTessel.h"

#include <algorithm>

namespace Tessel {

AssetTessel::AssetTessel(SharedName path) : sharedPath(std::move(path)) {
    ++Count;
}

void AssetTessel::Bind(BundleReferencePtr main, std::span<const BundleReferencePtr> dependencies) {
    if (main == mainRef && std::ranges::equal(dependencies, bundleRefs)) return;
    if (referenceCount != 0) {
        // The new bundles are counted before the old ones are released. A bundle in both sets
        // would otherwise fall to 0 for this path in between and let its asset go.
        main->BundleRefCount(+1, sharedPath);
        for (const BundleReferencePtr& bundle : dependencies) bundle->BundleRefCount(+1, sharedPath);
        BundleRefCount(-1);
    }
    mainRef = std::move(main);
    bundleRefs.assign(dependencies.begin(), dependencies.end());
}

void AssetTessel::AddRefCount(int change) {
    // Only the steps away from 0 and back to it reach the bundles: going 0, 1, 2, 1, 0 gives them
    // +1 at the first step and -1 at the last.
    if (referenceCount == 0) BundleRefCount(+1);
    referenceCount += change;
    if (referenceCount == 0) BundleRefCount(-1);
}

void AssetTessel::BundleRefCount(int change) const {
    if (mainRef) mainRef->BundleRefCount(change, sharedPath);
    for (const BundleReferencePtr& bundle : bundleRefs) bundle->BundleRefCount(change, sharedPath);
}

bool AssetTessel::abDone() const {
    return mainRef && !mainRef->EmptyBundle() && std::ranges::none_of(bundleRefs, &BundleReference::EmptyBundle);
}

void AssetTessel::StartAsyncLoad(const TypeInfo& type, bool wholeBundle) {
    if (!abDone()) return;
    if (wholeBundle) {
        mainRef->AsyncLoadAll();
    } else {
        mainRef->StartAsyncLoadAsset(sharedPath, type);
    }
}

bool AssetTessel::loadAssetAsyncIsDone() const {
    if (!mainRef) {
        Log::Error("bundle expection: " + assetPath);
        // Without a main bundle there is nothing to wait for, so a waiting request is told that it
        // is done and does not hang.
        return true;
    }
    return mainRef->TickLoad() && std::ranges::all_of(bundleRefs, &BundleReference::TickLoad);
}

Ref<Object> AssetTessel::LoadAsset(const TypeInfo& type) const {
    // The copied pointer keeps the main bundle alive for the whole call, even if the load leads to
    // this object being bound anew or disposed.
    return abDone() ? BundleReferencePtr(mainRef)->Load(sharedPath, type) : nullptr;
}

void AssetTessel::Dispose() {
    // The destructor calls this too, so the flag makes sure that `Count` falls only once.
    if (!std::exchange(disposed_, true)) --Count;
    mainRef = nullptr;
    bundleRefs.clear();
}

}  // namespace Tessel
