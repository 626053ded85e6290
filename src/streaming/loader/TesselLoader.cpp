/*
 * Moves load requests through a chain of queues, a step or more per Tick, and hands the results to
 * the callbacks. A request waits in its priority row, then in waitingLoadBundleFinish for its
 * bundles, in loadingAsset for its assets, and passes through finished_ to callBackLoaded, or
 * through priorityInstantiateDic to callBackImmediate. Each queue owns its handles, while
 * TesselHandlesDic merely points at those of single requests. A started request holds one count
 * per item, which passes to the receiver or the instance, or is given back on cancellation.
 * ImmediateLoad bypasses the queues.
 */
#include "streaming/loader/TesselLoader.h"

#include <algorithm>

#include "engine/base/ScopeExit.h"
#include "engine/frame/Clock.h"
#include "packagefs/paths/Config.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"
#include "packagefs/runtime/RuntimeMemory.h"
#include "streaming/loader/DatabaseManager.h"
#include "streaming/loader/ResourceCache.h"
#include "streaming/resources/ResourceManager.h"
#include "streaming/resources/TesselManager.h"

namespace Tessel {
namespace {

TesselHandlePtr TakeFirst(std::deque<TesselHandlePtr>& handles) {
    TesselHandlePtr handle = std::move(handles.front());
    handles.pop_front();
    return handle;
}

/// Hands each handle that is `ready` to `take`, in order, and keeps the others.
template <class Take>
void TakeReady(std::vector<TesselHandlePtr>& handles, bool (TesselHandle::*ready)() const, Take take) {
    // A taken handle leaves a null in its slot, and the nulls are erased at the end, even when
    // take throws. take must not add to the same vector, since that would invalidate the running
    // loop.
    const ScopeExit closeGaps([&] { std::erase(handles, nullptr); });
    for (TesselHandlePtr& handle : handles) {
        if ((*handle.*ready)()) take(std::move(handle));
    }
}

void LogMissing(std::string_view pattern, const TesselHandle& handle) {
    Debug::LogError(Format(pattern, handle.uid, handle.mainType(), handle.mainAssetPath()));
}

void TakeAssets(TesselHandle& handle) {
    for (TesselHandle::Item& item : handle.items) {
        // A null location or a reference disposed by a forced cleanup leaves the asset empty, and
        // the request is still delivered.
        if (!item.abTessel || item.abTessel->IsDisposed()) continue;
        item.asset = item.type ? item.abTessel->LoadAsset(*item.type) : nullptr;
        // One that was released on the way is not recorded again: its receiver's release would take it below 0.
        if (item.abTessel->ReferenceCount() != 0) ResourceCache::Instance().StoreAsset(item.asset, item.abTessel);
        if (!item.asset && !handle.isArray) LogMissing("GetAsset asset is nil, uid:{0},加载不到资源:{1},{2}", handle);
    }
}

void MakeInstances(TesselHandle& handle) {
    const InstantiateInfo overrides = TesselManager::Instance().GetInstantiateInfo(handle.uid);
    for (TesselHandle::Item& item : handle.items) {
        if (item.asset) {
            item.Result = Clone(*item.asset);
            ResourceCache::Instance().StoreGameObject(item.Result, item.asset, item.abTessel);
            item.counted = false;  // The instance holds it now, until it is destroyed.
            overrides.ApplyTo(Cast<SceneObject>(item.Result));
        } else if (!handle.isArray) {
            LogMissing("uid:{0},加载不到资源:{1},{2}", handle);
        }
    }
}

LoadCallBackType KindOfDelivery(const TesselHandle& handle) {
    using enum LoadCallBackType;
    // Cancellation comes first, so a cancelled request is reported as Cancel whatever it asked
    // for.
    if (handle.stopLoad) return Cancel;
    if (handle.templateInstantiate) return handle.isArray ? AsyncPrefabInstantiateArray : AsyncPrefabInstantiate;
    return handle.isArray ? AsyncArray : Async;
}

}  // namespace

void TesselLoader::Init() {
    DatabaseManager::InitStream();
}

void TesselLoader::DropRequests() {
    // This can be called from within a callback, so Deliver and both ticks test the flag before
    // they go on. The handles are destroyed, not recycled, and their counts are not given back.
    dropped_ = true;
    TesselHandlesDic.clear();
    for (LoadingPriority& row : priorityLoadingIndex) row.handles.clear();
    waitingLoadBundleFinish.clear();
    loadingAsset.clear();
    for (Handles* handles : {&finished_, &priorityInstantiateDic, &callBackLoaded, &callBackImmediate})
        handles->clear();
}

TesselHandle& TesselLoader::RequestSyncLoad(const LocationPtr& location, AsyncPriority priority) {
    TesselHandle& handle = Enqueue({&location, 1}, false, priority);
    // Single requests are entered by uid so that StopLoad can find them; array requests are not.
    // The plain pointer stays good while the handle moves between queues, because only its
    // unique_ptr moves.
    if (handle.entry.empty()) {
        TesselHandlesDic.emplace(handle.uid, &handle);
    } else {
        // The map node left from an earlier use of the handle gets the new key and goes back in
        // without an allocation.
        handle.entry.key() = handle.uid;
        handle.entry.mapped() = &handle;
        TesselHandlesDic.insert(std::move(handle.entry));
    }
    return handle;
}

TesselHandle& TesselLoader::RequestSyncLoad(const Locations& locations, AsyncPriority priority) {
    return Enqueue(locations, true, priority);
}

TesselHandle& TesselLoader::Enqueue(std::span<const LocationPtr> locations, bool isArray, AsyncPriority priority) {
    const auto row = std::ranges::find(priorityLoadingIndex, priority, &LoadingPriority::priorityID);
    // Thrown before Create, so an unknown priority uses up no uid and leaves no handle behind.
    if (row == priorityLoadingIndex.end()) throw Error(Format("{0} is no load priority", priority));
    return *row->handles.emplace_back(TesselHandle::Create(locations, isArray));
}

void TesselLoader::RequestSyncLoadBundle(const Locations& locations) {
    for (const LocationPtr& location : locations) {
        // With main bundle M and dependencies A and B, M gains 2 and A and B gain 1 each. No
        // handle is made, so nothing is delivered and no request gives these counts back.
        bundles_.LoadBundleRef(location->mainBundle)->BundleRefCount(+2);
        for (const std::string& name : location->depAssetBundles) bundles_.LoadBundleRef(name)->BundleRefCount(+1);
    }
}

Ref<Object> TesselLoader::ImmediateLoad(const LocationPtr& location, const TypeInfo* type) {
    return LoadAtOnce(location, type, true);
}

Ref<Object> TesselLoader::LoadAtOnce(const LocationPtr& location, const TypeInfo* type, bool counted) {
    // The flag is on before the first bundle is asked for. It returns to its former value, not to
    // false, so a nested immediate load does not switch it off for the outer one, and an exception
    // restores it too.
    const ScopeExit restore(
        [this, was = std::exchange(bundles_.immediateLoad, true)] { bundles_.immediateLoad = was; });
    const AssetTesselPtr reference = LoadAssetTessel(location);
    if (counted) reference->AddRefCount(+1);
    // A null type still binds the bundles and takes the count, but yields no asset, and StoreAsset
    // then records nothing.
    Ref<Object> asset = type ? reference->LoadAsset(*type) : nullptr;
    ResourceCache::Instance().StoreAsset(asset, reference);
    return asset;
}

bool TesselLoader::StopLoad(int uid) {
    TesselHandle** handle = Lookup(TesselHandlesDic, uid);
    // This sets a mark and no more: the request keeps its place in its queue, and its callback
    // later receives null. A uid that was already delivered is not found.
    if (handle) (*handle)->stopLoad = true;
    return handle != nullptr;
}

Bytes TesselLoader::LoadBytes(std::string_view assetName) {
    throw Error(Format("TesselLoader.LoadBytes({0}) is not implemented", assetName));
}

Ref<Object> TesselLoader::GetGameObjectOfAsset(const Ref<Object>& instance) {
    return ResourceCache::Instance().GetGameObjectOfAsset(instance);
}

double TesselLoader::elpTime() const {
    return Clock::Seconds() - tickTime;
}

int TesselLoader::WaitingCount() const {
    std::size_t count = 0;
    for (const LoadingPriority& row : priorityLoadingIndex) count += row.handles.size();
    return static_cast<int>(count);
}

void TesselLoader::Tick() {
    if (Config::fileError) return;
    tickTime = Clock::Seconds();
    // When TickClean returns true, it takes up the whole tick and no request advances.
    if (!TesselConfig::lateTickClean && TickClean()) return;

    bundles_.BeginTick();
    // Work that has finished is collected before new work is started. The second call, after
    // TickLoadBundle, lets a bundle that is ready by then start its assets in this same tick
    // through TickAsyncLoadAsset.
    bundles_.TickLoadBundleIsDone();
    TickAsyncLoadAssetIsDone();
    TakeFromPriorityLists();
    TickDoInstantiate();
    if (!TesselConfig::lateTickCallBack) TickCallBack();
    if (dropped_) return;
    bundles_.TickLoadBundle(tickTime);
    bundles_.TickLoadBundleIsDone();
    TickAsyncLoadAsset();
}

void TesselLoader::LateTick() {
    if (TesselConfig::lateTickCallBack) TickCallBack();
    if (TesselConfig::lateTickClean && !dropped_) TickClean();
}

void TesselLoader::TakeFromPriorityLists() {
    // Each row is capped by the whole limit, not by what is left of it, so a tick may take more than the limit.
    const int limit = TesselConfig::tickLoadCount;
    int taken = 0;
    for (LoadingPriority& row : priorityLoadingIndex) {
        // With a limit of 5 and rows of loadNum 3, 4 and 4, the first takes 3, the second 4, and
        // at 7 the third waits for another tick.
        if (taken > limit) break;
        for (int left = std::min(row.loadNum, limit); left > 0 && !row.handles.empty(); --left, ++taken) {
            StartRequest(TakeFirst(row.handles));
        }
    }
}

void TesselLoader::StartRequest(TesselHandlePtr handle) {
    // Such a request takes no counts and loads nothing, but still goes on to its callback.
    if (handle->stopLoad || handle->items.empty()) return StartCallBack(std::move(handle));
    // Noted before the counts are taken, so that GiveBack can tell whether a forced release has
    // come since.
    handle->forcedReleases = forcedReleases_;
    for (TesselHandle::Item& item : handle->items) {
        if (!item.location) continue;
        Guarded([&] {
            item.abTessel = LoadAssetTessel(item.location);
            item.abTessel->AddRefCount(+1);
            // Set last: if loading or counting throws, GiveBack must not return a count that was
            // not taken.
            item.counted = true;
        });
    }
    // When all bundles are already there, the waiting list is skipped and the assets start loading
    // in this tick.
    if (handle->abDone()) {
        StartAsyncLoadAllAssets(std::move(handle));
    } else {
        waitingLoadBundleFinish.push_back(std::move(handle));
    }
}

AssetTesselPtr TesselLoader::LoadAssetTessel(const LocationPtr& location) {
    BundleReferencePtr main = bundles_.LoadBundleRef(location->mainBundle);
    std::vector<BundleReferencePtr> dependencies;
    dependencies.reserve(location->depAssetBundles.size());
    for (const std::string& name : location->depAssetBundles) dependencies.push_back(bundles_.LoadBundleRef(name));

    // A location without an asset path stands for the bundle itself and is filed under the
    // bundle's name.
    const std::string& path = location->assetPath.empty() ? location->mainBundle : location->assetPath;
    const auto [entry, added] = assetTesselDic.try_emplace(path);
    // The reference shares the location's name, which the key views, and keeps the location for it.
    if (added)
        entry->second =
            std::allocate_shared<AssetTessel>(RecyclingAllocator<AssetTessel>(), SharedName(location, &path));
    // Bind also runs for a reference that was already in the dictionary, so it is given the
    // bundles just asked for.
    entry->second->Bind(std::move(main), dependencies);
    return entry->second;
}

void TesselLoader::StartAsyncLoadAllAssets(TesselHandlePtr handle) {
    // The handle is stored first, so the loader still owns it if starting the load throws.
    loadingAsset.emplace_back(std::move(handle))->AsyncLoadAllAssets();
}

void TesselLoader::TickAsyncLoadAsset() {
    TakeReady(waitingLoadBundleFinish, &TesselHandle::abDone,
              [this](TesselHandlePtr handle) { StartAsyncLoadAllAssets(std::move(handle)); });
}

void TesselLoader::TickAsyncLoadAssetIsDone() {
    TakeReady(loadingAsset, &TesselHandle::LoadAssetIsDone,
              [this](TesselHandlePtr handle) { finished_.push_back(std::move(handle)); });
    while (!finished_.empty()) {
        // Taken out of the queue before its assets are, and the loop holds no iterator, so
        // finished_ may be cleared meanwhile.
        TesselHandlePtr handle = TakeFirst(finished_);
        Guarded([&] { TakeAssets(*handle); });
        StartCallBack(std::move(handle));
    }
}

void TesselLoader::StartCallBack(TesselHandlePtr handle) {
    // A single request has exactly one item, so front() is valid; an array may be empty and is
    // ruled out first.
    if (Debug::console() && handle->templateInstantiate && !handle->isArray && !handle->items.front().asset) {
        LogMissing("StartCallBack uid:{0},加载不到资源:{1},{2}", *handle);
    }
    // Decided before the handle is moved away. A cancelled instantiation skips the instance queue
    // and goes straight to callBackLoaded.
    const bool instantiate = handle->templateInstantiate && !handle->stopLoad;
    (instantiate ? priorityInstantiateDic : callBackLoaded).push_back(std::move(handle));
}

void TesselLoader::TickDoInstantiate() {
    if (priorityInstantiateDic.empty()) return;
    const double start = Clock::Seconds();
    // A negative tickInstantiateNum sets no limit by number, since left counts away from 0. The
    // time is checked between requests, so a slow one can overrun tickInstantiateTime.
    for (int left = TesselConfig::tickInstantiateNum; left != 0 && !priorityInstantiateDic.empty(); --left) {
        if (Clock::Seconds() - start > TesselConfig::tickInstantiateTime) break;
        TesselHandlePtr handle = TakeFirst(priorityInstantiateDic);
        // The request may have been cancelled while it waited here. It then gets no instance but
        // still moves on, so that its counts are given back.
        if (!handle->stopLoad) Guarded([&] { MakeInstances(*handle); });
        callBackImmediate.push_back(std::move(handle));
    }
}

void TesselLoader::TickCallBack() {
    if (TesselConfig::gcCallBack) monoCallBack = RuntimeMemory::TotalMono();
    try {
        // TickCallBackNum caps the plain results, while those of instantiations all go out, as
        // TickDoInstantiate has already limited them. An exception ends delivery for this tick and
        // leaves the remaining handles queued.
        Deliver(callBackLoaded, TesselConfig::TickCallBackNum);
        Deliver(callBackImmediate, static_cast<int>(callBackImmediate.size()));
    } catch (const std::exception& error) {
        Debug::LogException(error, "");
    }
}

void TesselLoader::Deliver(Handles& handles, int limit) {
    // As in TickDoInstantiate, a negative limit means no limit. dropped_ is read again each round
    // because the callback before may have set it.
    for (; limit != 0 && !handles.empty() && !dropped_; --limit) {
        TesselHandlePtr handle = TakeFirst(handles);
        // The handle returns to the pool even when its callback throws.
        const ScopeExit recycle([&] { TesselHandle::Dispose(std::move(handle)); });
        TickOnCallBack(*handle);
        if (TesselConfig::gcCallBack && RuntimeMemory::TotalMono() - monoCallBack > TesselConfig::gcCallBackInc) {
            // Measured before the collection: from 100 with gcCallBackInc 20, a heap of 121
            // collects and sets 121, so the next collection comes above 141 even if this one freed
            // a lot.
            monoCallBack = RuntimeMemory::TotalMono();
            CleaningSchedule::OnGC();
        }
    }
}

void TesselLoader::TickOnCallBack(TesselHandle& handle) {
    // Removed before the callback, so that StopLoad no longer finds this uid. The node stays with
    // the handle for its next request; an array request has none and keeps what it had.
    if (auto entry = TesselHandlesDic.extract(handle.uid)) handle.entry = std::move(entry);
    if (handle.templateInstantiate) TesselManager::Instance().DestroyInstantiateInfo(handle.uid);
    if (handle.stopLoad) {
        // An item whose instance was made no longer has counted set, so nothing is returned for it
        // here; its count comes back when TickCleanGameObject finds the instance destroyed.
        GiveBack(handle);
        // An instance that was made before the cancellation would belong to nobody.
        for (const TesselHandle::Item& item : handle.items) ResourceCache::ReleaseGameObject(item.Result);
    }
    // Set before the callback runs, so the receiver can read which kind of delivery it is getting.
    ResourceManager::CurrentCallBackType = KindOfDelivery(handle);

    if (handle.isArray) {
        std::vector<Ref<Object>> objects;
        // A cancelled array delivers an empty list. Otherwise there is one entry per item in
        // request order, and an item that failed gives an empty object.
        if (!handle.stopLoad) {
            for (const TesselHandle::Item& item : handle.items) objects.push_back(handle.Outcome(item));
        }
        return CallBackArray(handle.uid, objects);
    }
    const Ref<Object> object = handle.stopLoad ? nullptr : handle.Outcome(handle.items.front());
    if (!object && !handle.stopLoad) {
        Debug::LogError(Format("加载不到资源:{0},{1}, Instantiate:{2}", handle.mainAssetPath(), handle.mainType(),
                               handle.templateInstantiate));
    }
    callBackObject_(handle.uid, object);
}

void TesselLoader::GiveBack(TesselHandle& handle) const {
    // If forcedReleases_ was 3 at the start of the request and is 4 now, its counts are already
    // gone, and returning them would take one too many.
    const bool forcedSince = handle.forcedReleases != forcedReleases_;
    for (TesselHandle::Item& item : handle.items) {
        // The exchange stands first so that counted is cleared even after a forced release, and no
        // count can be returned twice.
        if (std::exchange(item.counted, false) && !forcedSince) {
            ResourceCache::Instance().ReleaseReference(item.abTessel, -1);
        }
    }
}

}  // namespace Tessel
