/*
 * Plays a `ControllerData` as a sequence: the start actions once, the main actions a number of
 * times, then the end actions. The `RunController` overloads lead into one another, from a
 * transform to its component to that component's data, and the last one starts the sequence.
 * `run_` holds the sequence, so a new start stops the old one. Triggers go to this object's
 * animator and to the first animated child, which keeps the two in step.
 */
#include "world/staff/ModeAnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/reflect/Type.h"

void ModeAnimatorController::RunController(const Ref<ModeAnimatorController>& ctrl) {
    if (ctrl) RunController(ctrl->controller);
}

// A transform without the component gives an empty handle, which the next overload ignores.
void ModeAnimatorController::RunController(const Ref<Transform>& tf) {
    if (tf) RunController(tf->GetComponent<ModeAnimatorController>());
}

void ModeAnimatorController::RunController(const Ref<ControllerData>& data) {
    if (!data) return;
    StopSequence(run_);
    // The sequence gets its own copy of the data, so later edits to the shared object take effect
    // at the next start.
    run_ = StartSequence(RunControllerInternal(*data));
}

// Needs an `Animator` on this object. A running sequence goes on and may set its next trigger over
// this animation.
void ModeAnimatorController::PlayAnimByName(std::string_view name) {
    animator()->Play(name);
}

// Looked up at first use and kept. A failed lookup is not remembered, so an animator that is added
// later is still found.
Ref<Animator> ModeAnimatorController::animator() {
    if (!m_Animator) m_Animator = GetComponent<Animator>();
    return m_Animator;
}

Ref<Animator> ModeAnimatorController::GetChildAnimator() const {
    for (const Ref<Transform>& child : GetTransform().Children()) {
        if (Ref<Animator> found = child->GetComponent<Animator>()) return found;
    }
    return nullptr;
}

// Without an animator on this object nothing plays, even if a child has one. The child is looked
// up once, at the start.
Sequence ModeAnimatorController::RunControllerInternal(ControllerData data) {
    if (!animator()) co_return;
    const Ref<Animator> child = GetChildAnimator();
    co_await RunActions(data.startActions, child);
    // A `times` of 2 counts 2, 1 and stops at 0; a `times` of -1 stays at -1, so the loop runs
    // until the sequence is stopped and the end actions are not reached. An empty list skips the
    // loop.
    for (int left = data.times; left != 0 && !data.actions.empty(); left -= left > 0 ? 1 : 0) {
        co_await RunActions(data.actions, child);
        // Triggers take no time, so without this wait an endless loop made of triggers alone would
        // never give the frame back.
        co_await NextFrame();
    }
    co_await RunActions(data.endActions, child);
}

Sequence ModeAnimatorController::RunActions(std::vector<ActionData> actions, Ref<Animator> child) {
    for (const ActionData& action : actions) {
        if (action.aciton == ActionType::Delay) {
            // A `delayValue` of 2 with a `random` of 0.5 waits between 1.5 and 2.5 seconds.
            co_await Seconds(action.delayValue + Random::Range(-action.random, action.random));
        } else if (action.aciton == ActionType::Animate) {
            if (animator()) animator()->SetTrigger(action.stringValue);
            if (child) child->SetTrigger(action.stringValue);
        }
    }
}

void ModeAnimatorController::ActionData::Describe(Type<ActionData>& type) {
    type.Constructor<>()
        .Field("aciton", &ActionData::aciton, Stored | Script)
        .Field("delayValue", &ActionData::delayValue, Stored | Script)
        .Field("random", &ActionData::random, Stored | Script)
        .Field("stringValue", &ActionData::stringValue, Stored | Script);
}

void ModeAnimatorController::ControllerData::Describe(Type<ControllerData>& type) {
    type.Constructor<>()
        .Field("loopType", &ControllerData::loopType, Stored | Script)
        .Field("times", &ControllerData::times, Stored | Script)
        .Field("startDelay", &ControllerData::startDelay, Stored | Script)
        .Field("actions", &ControllerData::actions, Stored | Script)
        .Field("startActions", &ControllerData::startActions, Stored | Script)
        .Field("endActions", &ControllerData::endActions, Stored | Script);
}

void ModeAnimatorController::Describe(Type<ModeAnimatorController>& type) {
    using Self = ModeAnimatorController;
    type.Field("controller", &Self::controller, Stored | Script)
        .Property("animator", &Self::animator)
        .Method("RunController", Overload<const Ref<Self>&>(&Self::RunController))
        .Method("RunController", Overload<const Ref<Transform>&>(&Self::RunController))
        .Method("RunController", Overload<const Ref<ControllerData>&>(&Self::RunController))
        .Method("PlayAnimByName", &Self::PlayAnimByName)
        .Method("GetChildAnimator", &Self::GetChildAnimator);
}
