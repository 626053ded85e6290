#pragma once

#include <cstdint>
#include <string>

#include "engine/Vocabulary.h"

namespace Tessel {

/// Every switch and per-frame budget of the streaming library. Scripts may change them at any time. Times are seconds
/// of real time and sizes are megabytes. Main thread only.
class TesselConfig {
public:
    // The road that bundles take.
    /// Off: bundles are loose scrambled files.
    static inline bool sfPackage = true;
    static inline bool asyncBundle = true;
    /// Pins the bundles of the manifest's store list.
    static inline bool storeBundle = true;
    /// When a stream is ready, a synchronous request loads asynchronously.
    static inline bool tryAsyncLoadBundle = false;
    /// When a stream is ready, an asynchronous request loads at once.
    static inline bool tryImmediateLoadBundle = false;

    // What one frame may do.
    static inline int asyncLoadingBundleNum = 10;
    static inline int tickLoadCount = 200;
    static inline int tickInstantiateNum = 10;
    static inline float tickInstantiateTime = 0.01f;
    static inline int TickCallBackNum = 20;
    static inline bool lateTickCallBack = false;
    /// Synchronous bundle loads outside immediate mode.
    static inline int immLoadBundleNum = 0;
    /// Synchronous fallback loads, which stop `ElpBreakTime` after the tick began.
    static inline int immediateLoadNum = 1;
    static inline float ElpBreakTime = 0.5f;

    // Cleaning the cache.
    static inline bool cleanMemory = true;
    static inline bool lateTickClean = true;
    /// The least time between two cleanings, and (when above 0) the most.
    static inline float cleanTimeInv = 10;
    static inline float recycleTimeInv = 60;
    /// Above either, a cleaning is due.
    static inline float memoryCleanUsedTotal = 400;
    static inline int maxAssetCount = 100;
    /// A tick gives up its loading for a cleaning at most once in this many frames.
    static inline int BreakTickFrameCount = 20;
    static inline bool bundleUnload = true;
    static inline bool destroyImmediate = true;
    static inline bool unloadAsset = false;

    // Collecting the script heap.
    /// Above this size a collection runs, at most every `gcTimeInv`.
    static inline float maxMonoClean = 80;
    static inline float gcTimeInv = 10;
    /// The growth that triggers a collection.
    static inline float gcInv = 2;
    /// Collects when the deliveries of one frame grew the heap by `gcCallBackInc`.
    static inline bool gcCallBack = false;
    static inline float gcCallBackInc = 1;
    /// Nanoseconds of one incremental slice.
    static inline std::uint64_t gcCollect = 1'000'000;

    // Streams. The first three are read once, by `FileSystem::Start`.
    static inline bool cacheStream = true;
    static inline bool threadStream = true;
    /// Pre-opened streams, shared out among the packages.
    static inline int streamInitNum = 100;
    static inline int threadOpenFileNum = 5;
    /// Idle streams kept for each file.
    static inline int streamCacheNum = 30;
    /// Off: idle streams and recycled objects are dropped.
    static inline bool recycle = true;
    /// Live bundle windows.
    static inline int BundleStreamCount = 0;

    // Diagnostics.
    static inline bool TesselLog = false;
    /// Dumps every file map that is loaded.
    static inline bool fileLog = false;
    /// Dumps the manifest.
    static inline bool gameDebug = false;
    static inline float logMemoryInfoTime = 5;

    // Only scripts read these.
    static inline int asyncLoadingAssetsNum = 50;
    static inline float memoryTickTime = 10;
    static inline float gcIncrementalInv = 1;
    static inline int maxRequestStreamNum = 2;
    static inline bool TesselLog2File = false;

    /// Where scripts apply their own settings; `SettingWithConfig` runs it.
    static inline Action OnActionConfig;
    static void SettingWithConfig() { OnActionConfig(); }

    static const std::string& streamRoot();
    static bool VessaEditorMode() { return false; }

    /// On: the collector runs by itself and in slices. Off: only full collections that are asked for.
    static bool GCIncremental() { return gcIncremental_; }
    static void SetGCIncremental(bool incremental);
    static void SetWatchGC(bool watch);
    /// Runs one slice of that many nanoseconds.
    static void SetGCTime(std::uint64_t nanoseconds);

    static void Describe(Type<TesselConfig>& type);

private:
    static inline bool gcIncremental_ = false;
};

}  // namespace Tessel
