#include "packagefs/runtime/RuntimeMemory.h"

#include <malloc.h>

#include "engine/frame/Clock.h"
#include "engine/script/LuaState.h"
#include "packagefs/runtime/Debug.h"

namespace Tessel {
namespace {

float Megabytes(std::size_t bytes) {
    return static_cast<float>(bytes) / (1 << 20);
}

bool collectorEnabled = true;

}  // namespace

float RuntimeMemory::TotalUsed() {
    const struct mallinfo2 heap = mallinfo2();
    return Megabytes(heap.uordblks + heap.hblkhd);
}

float RuntimeMemory::TotalReserved() {
    const struct mallinfo2 heap = mallinfo2();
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
    nextLogTime = now + TesselConfig::logMemoryInfoTime;
    Debug::Log(
        Format("LogMemoryInfo\nTotalUsed:{0}\nTotalUnused:{1}\nTotalReserved:{2}\nTotalUnusedReserved:{3}\n"
               "TempAlloc:{4}\nTotalMono:{5}\nMonoUsed:{6}\nMonoHeap:{7}",
               TotalUsed(), TotalUnused(), TotalReserved(), TotalUnusedReserved(), TempAlloc(), TotalMono(), MonoUsed(),
               MonoHeap()));
}

bool RuntimeGarbage::IsEnable() {
    return collectorEnabled;
}

void RuntimeGarbage::SetGCModeEnabled(bool enabled) {
    collectorEnabled = enabled;
}

bool RuntimeGarbage::Collect(std::uint64_t) {
    return false;
}

}  // namespace Tessel
