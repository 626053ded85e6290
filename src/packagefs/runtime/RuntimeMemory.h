#pragma once

#include <cstdint>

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

/// The controls of the managed heap's collector.
class RuntimeGarbage {
public:
    static bool IsEnable();
    static void SetGCModeEnabled(bool enabled);
    /// Collects for about that long. True when the cycle has work left.
    static bool Collect(std::uint64_t nanoseconds);
};

}  // namespace Tessel
