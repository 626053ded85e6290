#pragma once

#include <array>
#include <deque>
#include <unordered_map>

#include "streaming/loader/BundleLoader.h"
#include "streaming/loader/CleaningSchedule.h"
#include "streaming/loader/TesselHandle.h"

namespace Tessel {

/// Moves load requests on, a bounded amount in each frame:
///
///     priority lists -> waiting for bundles -> loading assets -> instantiation -> delivery
///
/// and frees what nothing refers to any more. The budgets are `TesselConfig`'s. A request is out of every list while
/// foreign code runs for it, so that code may call anything here. Hold a handle to the loader during a call.
class TesselLoader : public Shared {
public:
    /// Reads the manifest.
    void Init();
    /// Forgets every request, also from inside a delivery.
    void DropRequests();

    void SetLoadedCallBack(CallBackObject callback) { callBackObject_ = std::move(callback); }
    void SetLoadedCallBack(CallBackObjectArray callback) { CallBackArray = std::move(callback); }

    // Each queues a request, which the caller may still mark. A priority outside the table raises an `Error`.
    TesselHandle& RequestSyncLoad(const LocationPtr& location, AsyncPriority priority);
    TesselHandle& RequestSyncLoad(const Locations& locations, AsyncPriority priority);
    /// Loads the locations' bundles and pins them for good.
    void RequestSyncLoadBundle(const Locations& locations);
    /// Counts a reference even when nothing could be loaded. A null type asks for none.
    Ref<Object> ImmediateLoad(const LocationPtr& location, const TypeInfo* type);
    /// Counts no reference, so the asset may go in the next clean.
    template <class T>
    Ref<T> ImmediateLoad(const LocationPtr& location) {
        return Cast<T>(LoadAtOnce(location, &TypeOf<T>(), false));
    }
    template <class T>
    void ImmediateLoad(const Locations& locations) {
        for (const LocationPtr& location : locations) {
            if (location) ImmediateLoad<T>(location);
        }
    }
    /// Cancels a single request. It is still delivered, empty, and then gives back the references that it took.
    bool StopLoad(int uid);
    /// Not supported: raises an `Error`. Bytes come through `TesselManager::LoadBytes`.
    static Bytes LoadBytes(std::string_view assetName);

    /// Does nothing: references go in the cache clean.
    void ReleaseAssetTessel(std::string_view) {}
    /// Does nothing: the loader records its instances itself.
    void AddGameObject2Asset(const Ref<Object>&, const Ref<Object>&) {}
    /// Always false.
    bool IsLoading() const { return false; }
    /// The template of an instance that the loader made.
    static Ref<Object> GetGameObjectOfAsset(const Ref<Object>& instance);
    /// Real seconds since the tick began.
    double elpTime() const;

    void Tick();
    void LateTick();

    /// Asks the next cleaning pass for a clean.
    void DoLoaderOption(LoaderOption option);
    /// One cleaning pass. From inside a pass it does nothing, and what was asked for waits for the next.
    void TickMemoryClean();
    /// Does nothing: each pass gives back what destroyed instances held.
    void TickGameObjectOfDestroy() {}

    /// Requests that are still in the priority lists.
    int WaitingCount() const;

    /// Synchronous mode, which `ImmediateLoad` turns on for its own duration: every new bundle is loaded at once.
    bool immediateLoad() const { return bundles_.immediateLoad; }
    void SetImmediateLoad(bool on) { bundles_.immediateLoad = on; }
    /// Bundles loaded at once in this tick, outside synchronous mode against `TesselConfig::immLoadBundleNum`.
    int freeImmediateLoadBundleCount() const { return bundles_.FreeImmediateLoadBundleCount(); }

private:
    using Handles = std::deque<TesselHandlePtr>;

    struct LoadingPriority {
        AsyncPriority priorityID;
        /// The most that one tick takes.
        int loadNum;
        Handles handles = {};
    };

    TesselHandle& Enqueue(std::span<const LocationPtr> locations, bool isArray, AsyncPriority priority);
    Ref<Object> LoadAtOnce(const LocationPtr& location, const TypeInfo* type, bool counted);
    void TakeFromPriorityLists();
    void StartRequest(TesselHandlePtr handle);
    AssetTesselPtr LoadAssetTessel(const LocationPtr& location);
    void StartAsyncLoadAllAssets(TesselHandlePtr handle);
    void TickAsyncLoadAsset();
    void TickAsyncLoadAssetIsDone();
    void StartCallBack(TesselHandlePtr handle);
    void TickDoInstantiate();
    void TickCallBack();
    void Deliver(Handles& handles, int limit);
    void TickOnCallBack(TesselHandle& handle);
    /// What a cancelled request still holds goes back.
    void GiveBack(TesselHandle& handle) const;

    /// True when the tick should leave out its loading.
    bool TickClean();
    void ReleaseEverything();
    void StopAsyncLoading();
    void CleanCache();

    /// In the order they are served.
    std::array<LoadingPriority, 4> priorityLoadingIndex = {{
        {AsyncPriority::Text, 999},
        {AsyncPriority::AsyncHigh, 999},
        {AsyncPriority::Async, 999},
        {AsyncPriority::Low, 1},
    }};
    std::vector<TesselHandlePtr> waitingLoadBundleFinish;
    std::vector<TesselHandlePtr> loadingAsset;
    /// Their asset loads are done, and their assets are about to be taken.
    Handles finished_;
    Handles priorityInstantiateDic;
    Handles callBackLoaded;
    /// Instances, which no limit holds back.
    Handles callBackImmediate;
    /// The single requests, wherever they are.
    std::unordered_map<int, TesselHandle*> TesselHandlesDic;

    /// The keys are the references' own paths.
    RecyclingMap<std::string_view, AssetTesselPtr, StringHash> assetTesselDic;
    BundleLoader bundles_;
    CallBackObject callBackObject_;
    CallBackObjectArray CallBackArray;
    double tickTime = 0;
    float monoCallBack = 0;
    bool dropped_ = false;
    /// Each takes every count, also those of the requests on their way.
    int forcedReleases_ = 0;

    CleaningSchedule schedule_;
    bool cleanMemory = false;
    bool forceCleanAll = false;
    bool cleaning_ = false;
    /// The last pass did heavy work.
    bool breakTick = false;
    int lastBreakFrame = 0;
};

}  // namespace Tessel
