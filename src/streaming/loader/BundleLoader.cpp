/*
 * Moves each bundle from the queue to the loaded table and, when nothing counts on it, out of that
 * table to be disposed. `LoadBundleRef` tries a new bundle at once and queues it if that fails or
 * is not allowed. `TickLoadBundle` then starts queued loads within the budgets, and
 * `TickLoadBundleIsDone` collects the results. The queue is held twice, as a map for lookup by
 * name and as a list for order, and both must change together.
 */
#include "streaming/loader/BundleLoader.h"

#include "engine/frame/Clock.h"
#include "packagefs/paths/Config.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"
#include "streaming/loader/DatabaseManager.h"
#include "streaming/loader/ResourceCache.h"

namespace Tessel {
namespace {

void ReportUnusable(BundleReference& bundle) {
    // Clears what is left of the attempt, so the bundle counts as neither loading nor loaded and a
    // later tick can start it again.
    bundle.StopLoading();
    const std::string path = DatabaseManager::SearchPathMD5(bundle.bundleName);
    Debug::LogError("不应该为空，为空时等待下一帧重新加载" + path);
    Config::SetClean(path);
}

}  // namespace

BundleReferencePtr BundleLoader::LoadBundleRef(const std::string& name) {
    if (const auto loaded = bundleRefLoaded.find(name); loaded != bundleRefLoaded.end()) {
        if (!loaded->second->EmptyBundle()) return loaded->second;
        // A reference whose bundle was lost is no longer of use, so it leaves the table and a new
        // one takes its place.
        bundleRefLoaded.erase(loaded);
    }
    if (const BundleReferencePtr* queued = Lookup(asyncLoadingBundle, name)) return *queued;

    auto bundle = std::make_shared<BundleReference>(name);
    if (TesselConfig::storeBundle && ResourceCache::Instance().IsStore(name)) ResourceCache::Instance().Pin(bundle);
    // Outside synchronous mode a request will wait for it, so a failure goes to the queue, which reports it.
    if (ImmediateLoadBundle(*bundle) && (immediateLoad || !bundle->EmptyBundle())) {
        AddAssetBundle(bundle);
    } else {
        asyncLoadingBundleBrother.push_back(bundle);
        asyncLoadingBundle.emplace(name, bundle);
    }
    return bundle;
}

bool BundleLoader::ImmediateLoadBundle(BundleReference& bundle) {
    // With an allowance of 2, the third bundle of a tick is refused. Synchronous mode ignores the
    // limit but still counts.
    if (freeImmediateLoadBundleCount >= TesselConfig::immLoadBundleNum && !immediateLoad) return false;
    // Counted before the outcome is known, so a load that turns asynchronous uses up the allowance
    // as well.
    ++freeImmediateLoadBundleCount;
    return bundle.LoadBundle(false, immediateLoad);
}

void BundleLoader::AddAssetBundle(const BundleReferencePtr& bundle) {
    const bool added = bundleRefLoaded.emplace(bundle->bundleName, bundle).second;
    if (!added && Debug::console()) Debug::Log(bundle->bundleName + "应该不在bundleRefLoaded里面！");
}

void BundleLoader::TickLoadBundle(double tickTime) {
    int fallbacksLeft = TesselConfig::immediateLoadNum;
    for (const BundleReferencePtr& bundle : asyncLoadingBundleBrother) {
        // A bundle that was loaded at once stays in the list until `TickLoadBundleIsDone` moves
        // it, so it has to be passed over here.
        if (!bundle->EmptyBundle() || bundle->IsLoading()) continue;
        // When the asynchronous slots are full, the bundle is loaded at once instead, within a
        // smaller budget of its own.
        const bool isFallback = BundleReference::asyncReqBundleCount >= TesselConfig::asyncLoadingBundleNum;
        if (!isFallback) {
            // False means that the load is now in flight; true means that it has already ended and
            // its result is checked below.
            if (!bundle->LoadBundle(TesselConfig::asyncBundle, false)) continue;
        } else if (fallbacksLeft-- == 0 || !ImmediateLoadBundle(*bundle)) {
            return;
        }
        if (bundle->EmptyBundle()) return ReportUnusable(*bundle);
        // The time is looked at only after a fallback, as those block. At least one can therefore
        // finish however late the tick is.
        if (isFallback && Clock::Seconds() - tickTime > TesselConfig::ElpBreakTime) return;
    }
}

void BundleLoader::TickLoadBundleIsDone() {
    BundleReferencePtr unusable;
    std::erase_if(asyncLoadingBundleBrother, [&](const BundleReferencePtr& bundle) {
        // After the first unusable bundle the rest stay queued unexamined until the next call, so
        // one call reports at most one.
        if (unusable) return false;
        if (bundle->IsLoadDone()) {
            bundle->SetAssetBundle();
            if (bundle->EmptyBundle()) unusable = bundle;
        }
        // Bundles still loading or waiting stay. Those that `TickLoadBundle` loaded at once pass
        // here too, without an asynchronous result to collect.
        if (bundle->EmptyBundle()) return false;
        asyncLoadingBundle.erase(bundle->bundleName);
        AddAssetBundle(bundle);
        return true;
    });
    if (unusable) ReportUnusable(*unusable);
}

void BundleLoader::StopLoading() {
    for (const BundleReferencePtr& bundle : asyncLoadingBundleBrother) bundle->StopLoading();
}

bool BundleLoader::CleanBundleRef() {
    // Gathered first, because erasing from the map inside the loop would invalidate its iterator.
    // The list also keeps the bundles alive until they are disposed, after the table has forgotten
    // them.
    std::vector<BundleReferencePtr> unused;
    for (const auto& [name, bundle] : bundleRefLoaded) {
        if (bundle->ReferenceCount() == 0) unused.push_back(bundle);
    }
    for (const BundleReferencePtr& bundle : unused) bundleRefLoaded.erase(bundle->bundleName);
    for (const BundleReferencePtr& bundle : unused) bundle->Dispose();
    return !unused.empty();
}

}  // namespace Tessel
