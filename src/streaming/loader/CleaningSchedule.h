#pragma once

namespace Tessel {

/// Decides, by the thresholds of `TesselConfig`, when the asset loader cleans its cache and collects garbage. Times are
/// seconds of real time.
class CleaningSchedule {
public:
    /// Whether a cache clean is due; if so, the next one is put off.
    bool IsCleanMemory(double now, int assetCount);
    /// Whether the script heap has grown, or is large, enough for a collection; if so, it counts as made.
    bool IsCollectionDue(double now);

    /// One collection, then the scripts' `LuaGC`.
    static void OnGC();

private:
    float TotalUsed(double now);

    double nextCleanMemoryTime = 0;
    double nextRecycleCacheTime = 0;
    double gcTime = 0;
    float lastMono = 0;
    float totalUsed_ = 0;
    double nextMeasureTime_ = 0;
};

}  // namespace Tessel
