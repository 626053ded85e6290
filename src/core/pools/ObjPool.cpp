/*
 * Keeps one process-wide list of pools behind a mutex. A pool joins it on construction, and a
 * clean-up disposes of the listed pools and then empties the list.
 */
#include "core/pools/ObjPool.h"

namespace CustomDataStruct {
namespace {

struct Pools {
    std::mutex mutex;
    std::vector<ObjPoolBase*> instanceList;
};

}  // namespace

void ObjPoolBase::AddInstance(ObjPoolBase& pool) {
    Pools& pools = Vessa::Immortal<Pools>();
    const std::lock_guard lock(pools.mutex);
    pools.instanceList.push_back(&pool);
}

void ObjPoolBase::Cleanup() {
    Pools& pools = Vessa::Immortal<Pools>();
    const std::lock_guard lock(pools.mutex);
    // The mutex is held throughout, so a `Dispose` that constructed another pool would block on it
    // in `AddInstance`.
    for (ObjPoolBase* pool : pools.instanceList) pool->Dispose();
    pools.instanceList.clear();
}

}  // namespace CustomDataStruct
