/*
 * Runs the cleaning passes, which give back references and then free what has none left. A pass
 * takes over the recorded requests, has instances cleaned and, when forced, releases the remaining
 * counts before `CleanCache` looks for zeros. That order lets a forced pass free assets itself
 * instead of leaving them to a later one. A pass that did heavy work sets `breakTick`, by which
 * `TickClean` decides whether the tick leaves out its loading.
 */
#include "engine/base/ScopeExit.h"
#include "packagefs/runtime/TesselConfig.h"
#include "streaming/loader/ResourceCache.h"
#include "streaming/loader/TesselLoader.h"
#include "streaming/resources/ResLoad.h"
#include "streaming/resources/ResourceManager.h"

namespace Tessel {

void TesselLoader::DoLoaderOption(LoaderOption option) {
    if (option == LoaderOption::CleanMemory) cleanMemory = true;
    if (option == LoaderOption::ForceCleanup) forceCleanAll = true;
}

bool TesselLoader::TickClean() {
    // Two heavy passes never run in consecutive frames.
    if (std::exchange(breakTick, false)) return false;
    TickMemoryClean();
    // With a `BreakTickFrameCount` of 10, a skip in frame 100 stores 110: heavy passes up to frame
    // 110 let loading go on, and from 111 one may skip it again.
    if (!breakTick || lastBreakFrame >= Time::FrameCount()) return false;
    lastBreakFrame = Time::FrameCount() + TesselConfig::BreakTickFrameCount;
    return true;
}

void TesselLoader::TickMemoryClean() {
    if (std::exchange(cleaning_, true)) return;
    bool asked = std::exchange(cleanMemory, false);
    bool forced = std::exchange(forceCleanAll, false);
    // A pass that fails leaves its requests to the next.
    const ScopeExit leave([&] {
        // `|=` keeps what was asked for during the pass. A pass that reaches its end has set both
        // locals to false, so they add nothing here.
        cleaning_ = false;
        cleanMemory |= asked;
        forceCleanAll |= forced;
    });

    const bool due = asked || schedule_.IsCleanMemory(tickTime, ResourceCache::Instance().assetCount()) || forced;
    ResourceCache::Instance().TickCleanGameObject(forced);
    if (forced) ReleaseEverything();
    if (schedule_.IsCollectionDue(tickTime)) {
        CleaningSchedule::OnGC();
        breakTick = true;
    }
    if (due) {
        ResourceManager::OnAction(0);
        CleanCache();
        breakTick = true;
    }
    asked = forced = false;
}

void TesselLoader::ReleaseEverything() {
    // Walks a copy, because creating or disposing a context changes the list.
    for (const Ref<ResLoad>& context : std::vector(ResLoad::allResourceRef)) {
        if (context) context->ReleaseAll();
    }
    StopAsyncLoading();
    ++forcedReleases_;
    std::vector<AssetTesselPtr> held;
    for (const auto& [path, reference] : assetTesselDic) {
        if (reference->ReferenceCount() > 0) held.push_back(reference);
    }
    for (const AssetTesselPtr& reference : held) {
        // The count is read again here, not when it was collected: a count of 3 is released by -3
        // and ends at 0.
        ResourceCache::Instance().ReleaseReference(reference, -reference->ReferenceCount());
    }
}

void TesselLoader::StopAsyncLoading() {
    // They lose their references in this pass, so there is nothing left for them to wait for.
    for (std::vector<TesselHandlePtr>* handles : {&loadingAsset, &waitingLoadBundleFinish}) {
        for (TesselHandlePtr& handle : std::exchange(*handles, {})) {
            handle->stopLoad = true;
            callBackLoaded.push_back(std::move(handle));
        }
    }
    bundles_.StopLoading();
}

void TesselLoader::CleanCache() {
    const std::size_t disposedAssets = std::erase_if(assetTesselDic, [](const auto& entry) {
        AssetTessel& reference = *entry.second;
        // Only a count of exactly 0 frees an entry; one below 0 stays cached.
        if (reference.ReferenceCount() != 0) return false;
        // It is still recorded if a load, and not a release, left its count at 0.
        ResourceCache::Instance().Forget(reference);
        reference.Dispose();
        return true;
    });
    const bool disposedBundles = bundles_.CleanBundleRef();
    if (disposedAssets > 0 || disposedBundles) AssetBundle::UnloadUnusedAssets();
}

}  // namespace Tessel
