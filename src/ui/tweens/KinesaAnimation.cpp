/*
 * Runs the life of one animation, from stored values to a tween and its commands. OnCreate builds
 * the tween, or leaves it to OnStart, through CreateTween, which settles the target type, has
 * MakeTween choose the actual change, and then applies delay, loops, easing and events. Enabling
 * and disabling the component turn into play, restart, pause, kill or rewind, as the behaviour
 * fields say. Most commands go by the object under which tweens are filed, not by the tween field,
 * so they also act on tweens of sibling components.
 */
#include "ui/tweens/KinesaAnimation.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"
#include "engine/render/ShaderValues.h"
#include "engine/text/Text3D.h"
#include "engine/tween/Tweens.h"
#include "world/materials/MaterialPropertyBlockUtility.h"

namespace UITween {

// Does not kill a tween built earlier, so a caller that builds again has to do that first, as
// KinesaGroup::Play does. When nothing can be made, the tween field keeps what it held.
void KinesaAnimation::CreateTween() {
    const Ref<SceneObject> object = targetIsSelf ? Ref<SceneObject>(Owner()) : targetGO;
    if (!target || !object) {
        Log::Warning(Format(
            targetIsSelf ? "{0} :: This KinesaAnimation's target is NULL: the tween will not be created."
                         : "{0} :: This KinesaAnimation's target/GameObject is unset: the tween will not be created.",
            Name()));
        return;
    }
    // A forced type wins over the stored one. Only when both are unset is the type derived from
    // the target's class, and the result is kept in the field for ResetTweenFrom and later builds.
    if (forcedTargetType != TargetType::Unset) targetType = forcedTargetType;
    if (targetType == TargetType::Unset) targetType = TypeToDOTargetType(target->GetType());

    Tween* const made = MakeTween(object->GetTransform());
    if (!made) return;
    // The field is set before any event can be raised from here, so handlers of onTweenCreated
    // find the finished, configured tween in it.
    tween = made;
    // This choice decides which commands reach the tween, because they look tweens up by the
    // component's own object.
    tween->SetTarget(tweenTargetIsTargetGO ? *object : Owner());
    Configure(*tween);
    if (hasOnTweenCreated) onTweenCreated.Raise();
}

void KinesaAnimation::Configure(Tween& made) {
    made.SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetAutoKill(autoKill)
        .SetEase(easeCurve)
        .SetIndependent(isIndependentUpdate);
    if (groupId != 0) made.SetId(std::to_string(groupId));
    ConnectEvents(made);
    // Without autoPlay the tween exists but waits until a play or restart command reaches it.
    if (!autoPlay) made.Pause();
}

void KinesaAnimation::DOPlay() {
    Tweens::ForTarget(Owner(), &Tween::Play);
}

void KinesaAnimation::DOPlayBackwards() {
    Tweens::ForTarget(Owner(), &Tween::PlayBackwards);
}

void KinesaAnimation::DOPlayForward() {
    Tweens::ForTarget(Owner(), &Tween::PlayForward);
}

void KinesaAnimation::DOPause() {
    Tweens::ForTarget(Owner(), &Tween::Pause);
}

// The argument is ignored: a restart is the same for true and false.
void KinesaAnimation::DORestart(bool /*fromHere*/) {
    Tweens::ForTarget(Owner(), &Tween::Restart);
}

void KinesaAnimation::DOComplete() {
    Tweens::ForTarget(Owner(), &Tween::Complete);
}

void KinesaAnimation::DOKill() {
    Tweens::ForTarget(Owner(), &Tween::Kill);
    tween = nullptr;
}

// Goes through the components rather than the filed tweens, so tweens filed under another object
// are rewound too. The reverse order matters when several change the same value: with one going
// from 0 to 1 and the next from 1 to 2, rewinding the second gives 1 and then the first gives 0.
void KinesaAnimation::DORewind() {
    _playCount = -1;
    const auto animations = Owner().GetComponents<KinesaAnimation>();
    for (auto animation = animations.rbegin(); animation != animations.rend(); ++animation) {
        // A tween that has not been initialized yet is passed over.
        if (*animation && (*animation)->tween && (*animation)->tween->IsInitialized()) (*animation)->tween->Rewind();
    }
}

TargetType KinesaAnimation::TypeToDOTargetType(const TypeInfo& type) {
    // The 3D text is recognised by its type, since its constant bears a different name.
    if (&type == &TypeOf<Text3D>()) return TargetType::Lyrent;
    const std::string_view name = type.ShortName();
    // A class such as MeshRenderer counts as Renderer, while SpriteRenderer goes on to the loop
    // and finds its own constant.
    if (HasPart(name, "Renderer") && name != "SpriteRenderer") return TargetType::Renderer;
    for (const TypeInfo::Constant& known : TypeOf<TargetType>().Constants()) {
        // Ignoring case lets a class named RigidBody match the constant Rigidbody.
        if (EqualsIgnoreCase(known.name, name)) return static_cast<TargetType>(known.value);
    }
    throw Error(Format("{0} is no tween target type", name));
}

void KinesaAnimation::OnCreate() {
    // The transforms that such a move goes by may not be in place yet.
    const bool waitsForStart = animationType == KinesaAnimationType::Move && useTargetAsV3;
    if (!isActive || !isValid || waitsForStart) return;
    // Many of the tweens are given only an end value and start from what the target holds, so the
    // from-value has to be written before they are built.
    ResetTweenFrom();
    CreateTween();
    // Set even if CreateTween made nothing, so OnStart does not try, and warn, a second time.
    _tweenCreated = true;
}

// Builds for the components that OnCreate passed over: a move between transforms, or one whose
// isValid or isActive was set in between.
void KinesaAnimation::OnStart() {
    if (_tweenCreated || !isActive || !isValid) return;
    CreateTween();
    _tweenCreated = true;
}

void KinesaAnimation::OnEnable() {
    if (hasOnEnable) onEnable.Raise();
    // A handler of onEnable may have destroyed this component.
    if (!IsAlive()) return;
    if (onEnableBehaviour == OnEnableBehaviour::Play) DOPlay();
    if (onEnableBehaviour != OnEnableBehaviour::Restart) return;
    // The from-value goes in before the restart, so the restarted tween does not begin from a
    // value left on the target.
    if (isResetEnable) ResetTweenFrom();
    DORestart(false);
}

void KinesaAnimation::OnDisable() {
    switch (onDisableBehaviour) {
        case OnDisableBehaviour::Pause: return DOPause();
        case OnDisableBehaviour::Kill: return DOKill();
        case OnDisableBehaviour::Rewind: return DORewind();
        default: return;
    }
}

void KinesaAnimation::OnDestroy() {
    // Killed through the field and not by object, because the tween may be filed under the
    // target's object and would otherwise go on after this component.
    if (tween) tween->Kill();
    // Uses the same key as BlockWriter, the instance id of the target.
    if (target) MaterialPropertyBlockUtility::DeleteBlock(target->InstanceId());
}

void KinesaAnimation::Describe(Type<KinesaAnimation>& type) {
    using Self = KinesaAnimation;
    // Runtime state further down, such as tween and _tweenCreated, is listed without the Stored
    // flag, unlike the settings.
    type.Field("targetIsSelf", &Self::targetIsSelf, Stored | Script)
        .Field("targetGO", &Self::targetGO, Stored | Script)
        .Field("tweenTargetIsTargetGO", &Self::tweenTargetIsTargetGO, Stored | Script)
        .Field("target", &Self::target, Stored | Script)
        .Field("targetType", &Self::targetType, Stored | Script)
        .Field("forcedTargetType", &Self::forcedTargetType, Stored | Script)
        .Field("animationType", &Self::animationType, Stored | Script)
        .Field("onEnableBehaviour", &Self::onEnableBehaviour, Stored | Script)
        .Field("onDisableBehaviour", &Self::onDisableBehaviour, Stored | Script)
        .Field("delay", &Self::delay, Stored | Script)
        .Field("duration", &Self::duration, Stored | Script)
        .Field("easeCurve", &Self::easeCurve, Stored | Script)
        .Field("loopType", &Self::loopType, Stored | Script)
        .Field("loops", &Self::loops, Stored | Script)
        .Field("groupId", &Self::groupId, Stored | Script)
        .Field("ignoreTimeScale", &Self::ignoreTimeScale, Stored | Script)
        .Field("autoPlay", &Self::autoPlay, Stored | Script)
        .Field("autoKill", &Self::autoKill, Stored | Script)
        .Field("isIndependentUpdate", &Self::isIndependentUpdate, Stored | Script)
        .Field("isValid", &Self::isValid, Stored | Script)
        .Field("isActive", &Self::isActive, Stored | Script)
        .Field("isResetEnable", &Self::isResetEnable, Stored | Script)
        .Field("useTargetAsV3", &Self::useTargetAsV3, Stored | Script)
        .Field("ParamType", &Self::ParamType, Stored | Script)
        .Field("ParamName", &Self::ParamName, Stored | Script)
        .Field("fromValueFloat", &Self::fromValueFloat, Stored | Script)
        .Field("fromValueV4", &Self::fromValueV4, Stored | Script)
        .Field("fromValueV3", &Self::fromValueV3, Stored | Script)
        .Field("fromValueV2", &Self::fromValueV2, Stored | Script)
        .Field("fromValueColor", &Self::fromValueColor, Stored | Script)
        .Field("fromValueString", &Self::fromValueString, Stored | Script)
        .Field("fromValueRect", &Self::fromValueRect, Stored | Script)
        .Field("fromValueTransform", &Self::fromValueTransform, Stored | Script)
        .Field("endValueFloat", &Self::endValueFloat, Stored | Script)
        .Field("endValueV4", &Self::endValueV4, Stored | Script)
        .Field("endValueV3", &Self::endValueV3, Stored | Script)
        .Field("endValueV2", &Self::endValueV2, Stored | Script)
        .Field("endValueColor", &Self::endValueColor, Stored | Script)
        .Field("endValueString", &Self::endValueString, Stored | Script)
        .Field("endValueRect", &Self::endValueRect, Stored | Script)
        .Field("endValueTransform", &Self::endValueTransform, Stored | Script)
        .Field("tween", &Self::tween)
        .Field("_tweenCreated", &Self::_tweenCreated)
        .Field("_playCount", &Self::_playCount)
        .Field("materialPropertyBlock", &Self::materialPropertyBlock)
        .Field("ShaderParam", &Self::ShaderParam)
        .Property("NMask", &NMask)
        .Property("ColorParam", &ColorParam)
        .Method("ResetTweenFrom", &Self::ResetTweenFrom, Script | Message)
        .Method("CreateTween", &Self::CreateTween, Script | Message)
        .Method("CreateEditorPreview", [](Self&) { return Ref<Tween>(); })
        .Function("TypeToDOTargetType", &TypeToDOTargetType);
}

}  // namespace UITween
