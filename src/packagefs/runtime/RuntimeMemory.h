#pragma once

#include <cstdint>

#include "engine/base/Subscription.h"

namespace Tessel {

/// Memory figures in megabytes. The managed heap is the scripts'.
class RuntimeMemory {
public:
    /// What the process has allocated, and what its allocator has taken from the system.
    static float TotalUsed();
    static float TotalReserved();
    static float TotalUnused();
    static float TotalUnusedReserved() { return TotalUnused(); }
    /// The engine has no allocator for temporaries.
    static float TempAlloc() { return 0; }
    /// Any thread.
    static float TotalMono();
    static float MonoUsed() { return TotalMono(); }
    static float MonoHeap() { return TotalMono(); }

    /// Logs the figures, at most every `TesselConfig::logMemoryInfoTime`.
    static void LogMemoryInfo();

private:
    static inline double nextLogTime = 0;
};

/// The controls of the managed heap's collector, which is either running or stopped. Main thread only.
class RuntimeGarbage {
public:
    /// Follows the collector from its first use on.
    static RuntimeGarbage& Instance();

    /// Records what the collector reports of itself.
    void ModeChanged(bool mode);
    /// The mode last reported: true while the collector runs.
    bool GCMode = true;
    bool IsEnable = true;

    static void SetGCModeEnabled(bool enabled);
    /// Collects for about that long. True when the cycle has work left.
    static bool Collect(std::uint64_t nanoseconds);

private:
    RuntimeGarbage();

    Vessa::Subscription modeChanged_;
};

}  // namespace Tessel
