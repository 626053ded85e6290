/*
 * Reports heap figures in megabytes and steers the Lua collector. Native figures come from the
 * device and the allocator, and the managed one from `LuaState`. `RuntimeGarbage` mirrors the
 * collector's mode through a subscription that its single instance makes when built.
 */
#include "packagefs/runtime/RuntimeMemory.h"

#include <malloc.h>

#include "engine/frame/Clock.h"
#include "engine/platform/Device.h"
#include "engine/script/LuaState.h"
#include "packagefs/runtime/Debug.h"

namespace Tessel {
namespace {

// Divides by 1,048,576 as a float, so 1,572,864 bytes give 1.5.
float Megabytes(std::size_t bytes) {
    return static_cast<float>(bytes) / (1 << 20);
}

}  // namespace

float RuntimeMemory::TotalUsed() {
    return Megabytes(Device::UsedHeapBytes());
}

float RuntimeMemory::TotalReserved() {
    const struct mallinfo2 heap = mallinfo2();
    // `arena` leaves out the blocks that the allocator maps separately; `hblkhd` adds them.
    return Megabytes(heap.arena + heap.hblkhd);
}

float RuntimeMemory::TotalUnused() {
    return Megabytes(mallinfo2().fordblks);
}

float RuntimeMemory::TotalMono() {
    return Megabytes(LuaState::HeapBytes());
}

void RuntimeMemory::LogMemoryInfo() {
    const double now = Clock::Seconds();
    if (TesselConfig::logMemoryInfoTime <= 0 || now <= nextLogTime) return;
    // Counted from this call, not from the missed due time, so a late call causes no burst. With
    // an interval of 10, a log at 103 allows the next after 113.
    nextLogTime = now + TesselConfig::logMemoryInfoTime;
    Debug::Log(
        Format("LogMemoryInfo\nTotalUsed:{0}\nTotalUnused:{1}\nTotalReserved:{2}\nTotalUnusedReserved:{3}\n"
               "TempAlloc:{4}\nTotalMono:{5}\nMonoUsed:{6}\nMonoHeap:{7}",
               TotalUsed(), TotalUnused(), TotalReserved(), TotalUnusedReserved(), TempAlloc(), TotalMono(), MonoUsed(),
               MonoHeap()));
}

// `IsEnable` is copied from `GCMode`, so `GCMode` must be declared before it in the class.
RuntimeGarbage::RuntimeGarbage()
    : GCMode(LuaState::IsCollectorRunning()),
      IsEnable(GCMode),
      modeChanged_(LuaState::OnCollectorModeChanged.Subscribe([this](bool mode) { ModeChanged(mode); })) {}

RuntimeGarbage& RuntimeGarbage::Instance() {
    static RuntimeGarbage instance;
    return instance;
}

void RuntimeGarbage::ModeChanged(bool mode) {
    GCMode = mode;
    IsEnable = LuaState::IsCollectorRunning();
}

void RuntimeGarbage::SetGCModeEnabled(bool enabled) {
    // Builds the instance if need be, so that it is subscribed before the collector is switched.
    Instance();
    LuaState::SetCollectorRunning(enabled);
}

bool RuntimeGarbage::Collect(std::uint64_t nanoseconds) {
    // Nanoseconds become seconds: 2,000,000 give 0.002.
    return LuaState::CollectFor(static_cast<double>(nanoseconds) * 1e-9);
}

}  // namespace Tessel
