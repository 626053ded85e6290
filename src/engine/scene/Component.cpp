/*
 * Brings a component's callbacks in line with the state of its object. SetEnabled and TearDown
 * both go through Synchronize, which compares what should run with created_ and running_ and calls
 * OnCreate, OnEnable or OnDisable for the difference; TearDown then adds OnDestroy and detaches
 * the component. Coroutines are kept in two lists: Synchronize stops those in sequences_ once the
 * object is inactive, but leaves timers_ alone until StopAllTimers, which TearDown calls.
 */
#include "engine/scene/Component.h"

#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"
#include "engine/scene/ComponentSchedule.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {
namespace {

Ref<SequenceRun> StartInto(std::vector<Ref<SequenceRun>>& runs, const Ref<SequenceRun>& run) {
    // Clearing out only when the list would grow keeps a start constant in time.
    if (runs.size() == runs.capacity()) std::erase_if(runs, [](const auto& other) { return other->IsDone(); });
    // Listed before it starts, so that a stop during Start finds it.
    runs.push_back(run);
    run->Start();
    return run;
}

void StopAll(std::vector<Ref<SequenceRun>>& runs) {
    // The list is emptied first, because stopping a run may start or stop others; those then work
    // on a fresh list and not on the one being walked.
    for (const Ref<SequenceRun>& run : std::exchange(runs, {})) run->Stop();
}

// The parameters are taken by value because the coroutine outlives its caller's arguments.
Sequence CallAfter(float delay, std::function<void()> action) {
    co_await Seconds(delay);
    action();
}

Sequence CallRepeatedly(float delay, float interval, std::function<void()> action) {
    // Counted from when each call was due, so that the frame rate does not stretch the rhythm.
    for (double due = Time::PreciseNow() + delay;; due = std::max(due + interval, Time::PreciseNow())) {
        // With an interval of 0.5, a call due at 10 that runs at 10.02 is followed by a wait of
        // 0.48. If it runs at 11.2, the next is due at once and the missed ones are dropped.
        co_await Seconds(static_cast<float>(due - Time::PreciseNow()));
        Guarded(action);
    }
}

}  // namespace

const std::string& Component::Name() const {
    return owner_ ? owner_->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    owner_->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled && owner_) Synchronize();
}

// Any callback here may switch the component or its object again. Each step therefore looks at the state afresh, and
// a nested call leaves nothing for the outer one to repeat.
void Component::Synchronize() {
    const auto isLive = [this] { return owner_->IsActiveInHierarchy() && !IsBeingDestroyed(); };
    if (!isLive()) StopAllSequences();
    if (!created_ && isLive()) {
        // Set before the callback, or a nested Synchronize would call OnCreate twice. A disabled
        // component is created too, as long as its object is active.
        created_ = true;
        Guarded([this] { OnCreate(); });
    }
    const bool shouldRun = enabled_ && isLive();
    // running_ changes before the callback, so switching off inside OnEnable already runs
    // OnDisable from the nested call.
    if (std::exchange(running_, shouldRun) == shouldRun) return;
    if (shouldRun) {
        ComponentSchedule::Enter(*this);
        Guarded([this] { OnEnable(); });
    } else {
        ComponentSchedule::Leave(*this);
        Guarded([this] { OnDisable(); });
    }
}

void Component::TearDown() {
    if (!owner_) return;
    if (this == owner_->transform_ && !owner_->IsBeingDestroyed()) {
        throw Error("a transform cannot be destroyed without its object");
    }
    // For a component marked as being destroyed this ends running, so OnDisable comes before
    // OnDestroy.
    Synchronize();
    if (std::exchange(created_, false)) Guarded([this] { OnDestroy(); });
    StopAllSequences();
    // Stopped after OnDestroy, which may have started more.
    StopAllTimers();
    owner_->Detach(*this);
}

void Component::WatchTransform() {
    watchesTransform_ = true;
}

void Component::OnFixedStep() {
    // Reached when a class has no override. An override that called this version would report
    // itself as idle in this step.
    ComponentSchedule::MarkIdle(*this, kFixedStep);
}

void Component::OnFrame() {
    ComponentSchedule::MarkIdle(*this, kFrame);
}

void Component::OnLateFrame() {
    ComponentSchedule::MarkIdle(*this, kLateFrame);
}

Ref<SequenceRun> Component::StartSequence(Sequence sequence) {
    return StartRun(New<SequenceRun>(std::move(sequence)));
}

Ref<SequenceRun> Component::StartRun(const Ref<SequenceRun>& run) {
    if (IsAlive() && owner_->IsActiveInHierarchy()) return StartInto(sequences_, run);
    Log::Error(Format("A sequence cannot start on {0}: its object is inactive", ToString()));
    return nullptr;
}

void Component::StopSequence(const Ref<SequenceRun>& run) {
    // The copy keeps the run alive even if stopping clears the reference that was passed in.
    if (run) Ref(run)->Stop();
}

void Component::StopAllSequences() {
    if (!sequences_.empty()) StopAll(sequences_);
}

Ref<SequenceRun> Component::RunAfter(float delay, std::function<void()> action) {
    return StartInto(timers_, New<SequenceRun>(CallAfter(delay, std::move(action)), this));
}

Ref<SequenceRun> Component::RunRepeating(float delay, float interval, std::function<void()> action) {
    return StartInto(timers_, New<SequenceRun>(CallRepeatedly(delay, interval, std::move(action)), this));
}

void Component::StopAllTimers() {
    StopAll(timers_);
}

void Component::Describe(Type<Component>& type) {
    // Lookups are passed on to the owner. A script hands over a ready-made SequenceRun, hence
    // StartRun and not StartSequence.
    type.Property("sceneObject", &Component::Owner)
        .Property("transform", &Component::GetTransform)
        .Property("enabled", &Component::IsEnabled, &Component::SetEnabled, Script | Stored)
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Method("GetComponent",
                [](Component& self, const TypeInfo& wanted) { return self.Owner().GetComponent(wanted); })
        .Method("GetComponentInChildren",
                [](Component& self, const TypeInfo& wanted, bool includeInactive) {
                    return self.Owner().GetComponentInChildren(wanted, includeInactive);
                })
        .Defaults(false)
        .Method("GetComponentInParent",
                [](Component& self, const TypeInfo& wanted, bool includeInactive) {
                    return self.Owner().GetComponentInParent(wanted, includeInactive);
                })
        .Defaults(false)
        .Method("GetComponentsInChildren",
                [](Component& self, const TypeInfo& wanted, bool includeInactive) {
                    return self.Owner().GetComponentsInChildren(wanted, includeInactive);
                })
        .Defaults(false)
        .Method("StartSequence", [](Component& self, SequenceRun& run) { return self.StartRun(run); })
        .Method("StopAllSequences", &Component::StopAllSequences);
}

}  // namespace Vessa
