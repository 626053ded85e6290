/*
 * Runs a polling thread for as long as the component lives. `OnCreate` starts it, and both
 * `OnDestroy` and the destructor end it through `Stop`.
 */
#include "packagefs/runtime/GCWatch.h"

#include <cmath>

#include "packagefs/runtime/RuntimeMemory.h"
#include "packagefs/runtime/TesselGameObject.h"

namespace Tessel {

void GCWatch::Watch() {
    TesselGameObject::GetComponent<GCWatch>();
}

void GCWatch::DeWatch() {
    TesselGameObject::RemoveComponent<GCWatch>();
}

bool GCWatch::IsWatching() {
    const Ref<SceneObject>& host = TesselGameObject::Existing();
    return host && host->GetComponent<GCWatch>();
}

void GCWatch::OnCreate() {
    thread_ = std::thread(&GCWatch::Poll, this);
}

void GCWatch::Poll() const {
    float lastMono = 0;
    while (!abort_) {
        const float mono = RuntimeMemory::TotalMono();
        // `lastMono` moves only when a line is logged, so slow growth adds up: after 10.0, 10.6 is
        // silent and 11.2 is logged.
        if (std::abs(mono - lastMono) > 1) {
            lastMono = mono;
            Log::Info(Format("cur mono:{0}", mono));
        }
        std::this_thread::yield();
    }
}

void GCWatch::Stop() {
    abort_ = true;
    // The join keeps `Poll` from outliving the members it reads. A second call finds nothing to
    // join.
    if (thread_.joinable()) thread_.join();
}

}  // namespace Tessel
