/*
 * Plays a controller through a machine that holds the parameters and the current states. Calls
 * reach it by `Machine()`, which makes it on first use, or gives null so that the call does
 * nothing. Each `Advance` picks scaled or real time for `Update`, which moves the machine, applies
 * its pose and delivers the events last. `Rebind` drops the machine, and the parameter values set
 * so far go with it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorMachine.h"
#include "engine/base/Text.h"
#include "engine/frame/Time.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

// The hashes are compared, not the text: both "Run" and "Base Layer.Run" fit a state Run of that
// layer.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = NameHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

void AnimatorStateInfo::Describe(Type<AnimatorStateInfo>& type) {
    type.Field("fullPathHash", &AnimatorStateInfo::fullPathHash)
        .Field("shortNameHash", &AnimatorStateInfo::shortNameHash)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Field("length", &AnimatorStateInfo::length)
        .Field("speed", &AnimatorStateInfo::speed)
        .Field("speedMultiplier", &AnimatorStateInfo::speedMultiplier)
        .Field("tagHash", &AnimatorStateInfo::tagHash)
        .Field("loop", &AnimatorStateInfo::loop)
        .Method("IsName", &AnimatorStateInfo::IsName);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(const Ref<AnimatorController>& controller) {
    if (controller == controller_) return;
    // Set before `Rebind`, whose rest pose can run callbacks: a machine that they cause to be made
    // then belongs to the new controller.
    controller_ = controller;
    Rebind();
}

// The machine keeps each parameter as a double, and its kind is not looked at here: a boolean or a
// trigger is stored as 1 or 0.
void Animator::SetInteger(std::string_view name, int value) {
    SetParameter(name, value);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetParameter(name, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(name, value);
}

void Animator::SetTrigger(std::string_view name) {
    SetParameter(name, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    SetParameter(name, 0);
}

int Animator::GetInteger(std::string_view name) {
    return Math::ToInt(GetParameter(name));
}

float Animator::GetFloat(std::string_view name) {
    return static_cast<float>(GetParameter(name));
}

bool Animator::GetBool(std::string_view name) {
    return GetParameter(name) != 0;
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    Enter(state, layer, 0, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    Enter(state, layer, seconds, {});
}

void Animator::Update(float seconds) {
    // A copy, not a reference to `machine_`: a callback that rebinds empties the member, and the
    // machine must last until this step is done.
    const std::shared_ptr<AnimatorMachine> machine = Machine();
    if (!machine) return;
    const float step = seconds * speed;
    std::vector<ClipEvent> due;
    // An infinite or NaN step counts as 0, so it does not reach the machine's times; the pose is
    // still applied.
    machine->Advance(std::isfinite(step) ? step : 0, due);
    machine->ApplyPose();
    Deliver(due);
}

void Animator::Rebind() {
    // The member is emptied first, so callbacks of the rest pose do not meet the old machine. The
    // next call that needs one makes it.
    if (const std::shared_ptr<AnimatorMachine> machine = std::exchange(machine_, nullptr)) machine->ApplyRestPose();
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) {
    AnimatorStateInfo info = Machine() ? machine_->CurrentStateInfo(layer) : AnimatorStateInfo();
    // Filled in here, even for the empty info of an animator without a controller.
    info.speedMultiplier = speed;
    return info;
}

Ref<AnimationClip> Animator::CurrentClip(int layer) {
    return Machine() ? machine_->CurrentClip(layer) : nullptr;
}

bool Animator::IsInTransition(int layer) {
    return Machine() && machine_->IsInTransition(layer);
}

void Animator::OnDisable() {
    PosePlayer::OnDisable();
    // Asks `machine_` and not `Machine()`, so that disabling does not make one.
    if (machine_ && !Owner().IsActiveInHierarchy()) machine_->Reset();
}

void Animator::Advance() {
    Update(unscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

const std::shared_ptr<AnimatorMachine>& Animator::Machine() {
    if (!machine_ && controller_) machine_ = std::make_shared<AnimatorMachine>(*controller_, GetTransform());
    return machine_;
}

void Animator::Enter(std::string_view state, int layer, float fadeSeconds, std::optional<float> normalizedTime) {
    if (Machine() && !machine_->Enter(state, layer, fadeSeconds, normalizedTime)) {
        Log::Warning(Format("The animator of '{0}' has no state '{1}'", Name(), state));
    }
}

// The pointer leads into the machine and is to be used at once: it must not be kept over a rebind.
double* Animator::FindParameter(std::string_view name) {
    if (!Machine()) return nullptr;
    double* parameter = machine_->FindParameter(name);
    if (!parameter) Log::Warning(Format("The animator of '{0}' has no parameter '{1}'", Name(), name));
    return parameter;
}

void Animator::SetParameter(std::string_view name, double value) {
    if (double* parameter = FindParameter(name)) *parameter = value;
}

double Animator::GetParameter(std::string_view name) {
    const double* parameter = FindParameter(name);
    return parameter ? *parameter : 0;
}

// `StringToHash` is the function that `IsName` uses, so scripts can compare its results with the
// hashes of a state info.
void Animator::Describe(Type<Animator>& type) {
    type.Property("controller", &Animator::Controller, &Animator::SetController, Stored | Script)
        .Field("speed", &Animator::speed, Stored | Script)
        .Field("unscaledTime", &Animator::unscaledTime, Stored | Script)
        .Method("SetInteger", &Animator::SetInteger)
        .Method("SetFloat", &Animator::SetFloat)
        .Method("SetBool", &Animator::SetBool)
        .Method("SetTrigger", &Animator::SetTrigger, Script | Message)
        .Method("ResetTrigger", &Animator::ResetTrigger, Script | Message)
        .Method("GetInteger", &Animator::GetInteger)
        .Method("GetFloat", &Animator::GetFloat)
        .Method("GetBool", &Animator::GetBool)
        .Method("Play", &Animator::Play, Script | Message)
        .Defaults(-1, std::optional<float>())
        .Method("CrossFade", &Animator::CrossFade)
        .Defaults(-1)
        .Method("Update", &Animator::Update)
        .Method("Rebind", &Animator::Rebind)
        .Method("GetCurrentStateInfo", &Animator::CurrentStateInfo)
        .Defaults(0)
        .Method("IsInTransition", &Animator::IsInTransition)
        .Defaults(0)
        .Function("StringToHash", &NameHash);
}

}  // namespace Vessa
