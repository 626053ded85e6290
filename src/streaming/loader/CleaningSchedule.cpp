/*
 * Decides from the clock, the asset count and the heap sizes whether a clean or a collection is
 * due. The checks change state: a yes moves the deadlines on, so asking twice in a row can give
 * two answers. OnGC keeps no state here and collects whenever it is called.
 */
#include "streaming/loader/CleaningSchedule.h"

#include "engine/script/LuaState.h"
#include "packagefs/runtime/RuntimeMemory.h"
#include "packagefs/runtime/TesselConfig.h"
#include "streaming/resources/ResourceManager.h"

namespace Tessel {
namespace {

/// The allocator walks its free lists to answer, which is too slow for every frame.
constexpr double kMeasureInterval = 1;

}  // namespace

bool CleaningSchedule::IsCleanMemory(double now, int assetCount) {
    if (now < nextCleanMemoryTime) return false;
    // The count and memory tests do not wait for nextRecycleCacheTime, and a recycleTimeInv of 0
    // or less turns off the timed clean alone.
    const bool due = (TesselConfig::recycleTimeInv > 0 && now > nextRecycleCacheTime) ||
                     assetCount > TesselConfig::maxAssetCount || TotalUsed(now) > TesselConfig::memoryCleanUsedTotal;
    if (!due) return false;
    nextRecycleCacheTime = now + TesselConfig::recycleTimeInv;
    nextCleanMemoryTime = now + TesselConfig::cleanTimeInv;
    return true;
}

float CleaningSchedule::TotalUsed(double now) {
    if (now >= nextMeasureTime_) {
        totalUsed_ = RuntimeMemory::TotalUsed();
        nextMeasureTime_ = now + kMeasureInterval;
    }
    return totalUsed_;
}

bool CleaningSchedule::IsCollectionDue(double now) {
    const float mono = RuntimeMemory::TotalMono();
    const bool grown = mono > lastMono + TesselConfig::gcInv;
    const bool due = grown || (mono > TesselConfig::maxMonoClean && now > gcTime + TesselConfig::gcTimeInv);
    // Small growth must add up, so it leaves lastMono alone, while a fall is followed at once.
    // With gcInv 10 and lastMono 50, a reading of 58 keeps 50 and a later 61 is due.
    if (grown || mono < lastMono) lastMono = mono;
    if (due) gcTime = now;
    return due;
}

void CleaningSchedule::OnGC() {
    if (TesselConfig::GCIncremental()) {
        RuntimeGarbage::Collect(TesselConfig::gcCollect);
    } else {
        LuaState::CollectAll();
    }
    ResourceManager::LuaGC();
}

}  // namespace Tessel
