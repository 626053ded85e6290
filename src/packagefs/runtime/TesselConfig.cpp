/*
 * Publishes the library's settings to scripts and forwards the few that need work done when they
 * change. Describe registers plain settings by the address of their static member, so library code
 * reads the same variable that a script sets. Settings with a side effect are registered with a
 * getter and a setter instead, and those setters pass the call on to RuntimeGarbage or GCWatch.
 */
#include "packagefs/runtime/TesselConfig.h"

#include "engine/reflect/Type.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/runtime/GCWatch.h"
#include "packagefs/runtime/RuntimeMemory.h"

namespace Tessel {

const std::string& TesselConfig::streamRoot() {
    return GamePath::streamingRoot();
}

// The value is stored here as well as passed on, because GCIncremental() answers from this copy
// and not from RuntimeGarbage::GCMode. A direct call of SetGCModeEnabled does not show in it.
void TesselConfig::SetGCIncremental(bool incremental) {
    gcIncremental_ = incremental;
    RuntimeGarbage::SetGCModeEnabled(incremental);
}

void TesselConfig::SetWatchGC(bool watch) {
    // No flag is kept here: the WatchGC property reads GCWatch::IsWatching, so there is no second
    // copy to keep in step.
    watch ? GCWatch::Watch() : GCWatch::DeWatch();
}

void TesselConfig::SetGCTime(std::uint64_t nanoseconds) {
    // Collect's answer, whether the cycle has work left, is dropped here. An argument of 1,000,000
    // asks for about one millisecond.
    RuntimeGarbage::Collect(nanoseconds);
}

void TesselConfig::Describe(Type<TesselConfig>& type) {
    // Scripts find a setting by its string, which therefore has to stay when the member is
    // renamed. GC and GCIncremental share one getter and setter, streamRoot and VessaEditorMode
    // have no setter, and GCTime acts when assigned but reads as 0.
    type.Field("sfPackage", &sfPackage)
        .Field("asyncBundle", &asyncBundle)
        .Field("storeBundle", &storeBundle)
        .Field("tryAsyncLoadBundle", &tryAsyncLoadBundle)
        .Field("tryImmediateLoadBundle", &tryImmediateLoadBundle)
        .Field("asyncLoadingBundleNum", &asyncLoadingBundleNum)
        .Field("tickLoadCount", &tickLoadCount)
        .Field("tickInstantiateNum", &tickInstantiateNum)
        .Field("tickInstantiateTime", &tickInstantiateTime)
        .Field("TickCallBackNum", &TickCallBackNum)
        .Field("lateTickCallBack", &lateTickCallBack)
        .Field("immLoadBundleNum", &immLoadBundleNum)
        .Field("immediateLoadNum", &immediateLoadNum)
        .Field("ElpBreakTime", &ElpBreakTime)
        .Field("cleanMemory", &cleanMemory)
        .Field("lateTickClean", &lateTickClean)
        .Field("cleanTimeInv", &cleanTimeInv)
        .Field("recycleTimeInv", &recycleTimeInv)
        .Field("memoryCleanUsedTotal", &memoryCleanUsedTotal)
        .Field("maxAssetCount", &maxAssetCount)
        .Field("BreakTickFrameCount", &BreakTickFrameCount)
        .Field("bundleUnload", &bundleUnload)
        .Field("destroyImmediate", &destroyImmediate)
        .Field("unloadAsset", &unloadAsset)
        .Field("maxMonoClean", &maxMonoClean)
        .Field("gcTimeInv", &gcTimeInv)
        .Field("gcInv", &gcInv)
        .Field("gcCallBack", &gcCallBack)
        .Field("gcCallBackInc", &gcCallBackInc)
        .Field("gcCollect", &gcCollect)
        .Field("cacheStream", &cacheStream)
        .Field("threadStream", &threadStream)
        .Field("streamInitNum", &streamInitNum)
        .Field("threadOpenFileNum", &threadOpenFileNum)
        .Field("streamCacheNum", &streamCacheNum)
        .Field("recycle", &recycle)
        .Field("BundleStreamCount", &BundleStreamCount)
        .Field("TesselLog", &TesselLog)
        .Field("fileLog", &fileLog)
        .Field("gameDebug", &gameDebug)
        .Field("logMemoryInfoTime", &logMemoryInfoTime)
        .Field("asyncLoadingAssetsNum", &asyncLoadingAssetsNum)
        .Field("memoryTickTime", &memoryTickTime)
        .Field("gcIncrementalInv", &gcIncrementalInv)
        .Field("maxRequestStreamNum", &maxRequestStreamNum)
        .Field("TesselLog2File", &TesselLog2File)
        .Field("OnActionConfig", &OnActionConfig)
        .Property("streamRoot", &streamRoot)
        .Property("VessaEditorMode", &VessaEditorMode)
        .Property("GCIncremental", &GCIncremental, &SetGCIncremental)
        .Property("GC", &GCIncremental, &SetGCIncremental)
        .Property("WatchGC", &GCWatch::IsWatching, &SetWatchGC)
        .Property(
            "GCTime", [] { return std::uint64_t(0); }, &SetGCTime)
        .Function("SettingWithConfig", &SettingWithConfig);
}

}  // namespace Tessel
