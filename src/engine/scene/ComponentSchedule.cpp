/*
 * Hands out `OnStart` and the three frame callbacks. A component passed to `Enter` for the first
 * time waits in `unstarted`; `RunStarts`, which opens each `Run`, calls its `OnStart` and then
 * gives it a slot in the list of each phase its class is not marked idle for. A component that has
 * already started goes straight to the lists. `Leave` and `MarkIdle` only empty slots, and the
 * next `Run` of that phase closes the gaps before it walks the list.
 */
#include "engine/scene/ComponentSchedule.h"

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeInfo.h"

namespace Vessa {
namespace {

/// A component knows its slot and leaves a hole there when it is disabled, so the list may change while it is walked.
struct CallList {
    // Plain pointers, so a component has to leave before it is destroyed.
    std::vector<Component*> slots;
    bool hasHoles = false;
};

struct Schedule {
    std::vector<Ref<Component>> unstarted;
    CallList phases[3];
};

}  // namespace

void ComponentSchedule::Enter(Component& component) {
    if (component.started_) {
        List(component);
    } else {
        Immortal<Schedule>().unstarted.emplace_back(component);
    }
}

void ComponentSchedule::Leave(Component& component) {
    for (int phase = 0; phase < Component::kPhaseCount; ++phase) Unlist(component, phase);
}

void ComponentSchedule::MarkIdle(Component& component, int phase) {
    component.GetType().idlePhases |= 1 << phase;
    Unlist(component, phase);
}

void ComponentSchedule::List(Component& component) {
    for (int phase = 0; phase < Component::kPhaseCount; ++phase) {
        if (component.GetType().idlePhases & (1 << phase) || component.slots_[phase] != Component::kNoSlot) continue;
        auto& slots = Immortal<Schedule>().phases[phase].slots;
        component.slots_[phase] = static_cast<std::uint32_t>(slots.size());
        slots.push_back(&component);
    }
}

void ComponentSchedule::Unlist(Component& component, int phase) {
    const std::uint32_t slot = std::exchange(component.slots_[phase], Component::kNoSlot);
    if (slot == Component::kNoSlot) return;
    CallList& list = Immortal<Schedule>().phases[phase];
    list.slots[slot] = nullptr;
    list.hasHoles = true;
}

void ComponentSchedule::RunStarts() {
    // Components that are made in an OnStart start in the same frame, but an endless chain of them cannot stall it.
    constexpr int kMaxRounds = 16;
    auto& unstarted = Immortal<Schedule>().unstarted;
    for (int round = 0; round < kMaxRounds && !unstarted.empty(); ++round) {
        for (const Ref<Component>& handle : std::exchange(unstarted, {})) {
            Component* component = handle.Get();
            // A component that was enabled, disabled and enabled again before its start is queued
            // twice; `started_` lets only the first entry through.
            if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
            Guarded([&] { component->OnStart(); });
            if (component->running_) List(*component);
        }
    }
}

template <void (Component::*Callback)()>
void ComponentSchedule::Run(int phase) {
    RunStarts();
    CallList& list = Immortal<Schedule>().phases[phase];
    // Closing gaps moves components, so their slots are rewritten: [A, null, C] becomes [A, C] and
    // C's slot goes from 2 to 1.
    if (std::exchange(list.hasHoles, false)) {
        std::erase(list.slots, nullptr);
        for (std::uint32_t slot = 0; slot < list.slots.size(); ++slot) list.slots[slot]->slots_[phase] = slot;
    }
    // The count is fixed beforehand: a component listed by a callback waits for the next run of
    // the phase.
    for (std::size_t slot = 0, count = list.slots.size(); slot < count; ++slot) {
        if (Component* component = list.slots[slot]) Guarded([&] { (component->*Callback)(); });
    }
}

void ComponentSchedule::RunFixedStep() {
    Run<&Component::OnFixedStep>(Component::kFixedStep);
}

void ComponentSchedule::RunFrame() {
    Run<&Component::OnFrame>(Component::kFrame);
}

void ComponentSchedule::RunLateFrame() {
    Run<&Component::OnLateFrame>(Component::kLateFrame);
}

}  // namespace Vessa
