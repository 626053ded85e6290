/*
 * Keeps the list of background jobs and walks it once a frame; AddTick enables the component and
 * Remove disables it when the list runs empty.
 */
#include "packagefs/runtime/TickManager.h"

#include <algorithm>

#include "packagefs/runtime/TesselGameObject.h"

namespace Tessel {

TickManager& TickManager::Instance() {
    if (!instance_) instance_ = TesselGameObject::GetComponent<TickManager>();
    return *instance_;
}

void TickManager::AddTick(std::shared_ptr<iTick> tick) {
    Instance().SetEnabled(true);
    Instance().Ticks.push_back(std::move(tick));
}

void TickManager::Remove(const iTick* tick) {
    if (!instance_) return;
    auto& ticks = instance_->Ticks;
    const auto found = std::find_if(ticks.begin(), ticks.end(), [&](const auto& job) { return job.get() == tick; });
    if (found != ticks.end()) ticks.erase(found);
    if (ticks.empty()) instance_->SetEnabled(false);
}

void TickManager::OnFrame() {
    // Walking backwards lets a job be erased without another being skipped, and jobs added
    // meanwhile wait for the next frame.
    for (std::size_t i = Ticks.size(); i-- > 0;) {
        // A tick may remove several jobs, which can leave the index past the end.
        if (i >= Ticks.size()) continue;
        // The copy keeps the job alive while it is being removed.
        const std::shared_ptr<iTick> job = Ticks[i];
        job->Active() ? job->Tick() : Remove(job.get());
    }
}

}  // namespace Tessel
