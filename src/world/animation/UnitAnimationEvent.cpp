/*
 * Answers the events that animation clips send to a character's model. Sound numbers go to a
 * script callback that a singleton holds, while audio sources are played directly. A shader value
 * can be set on all listed materials at once, and the timed form starts a sequence that sets a
 * second value later. Many other event names are bound to handlers that do nothing.
 */
#include "world/animation/UnitAnimationEvent.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"

namespace {

/// Clips carry these events, which have no effect here.
constexpr std::string_view kIgnoredEvents[] = {"PlayOnMiddle",
                                               "TransStart",
                                               "TransEnd",
                                               "JumpStart",
                                               "JumpEnd",
                                               "JumpBackStart",
                                               "JumpBackEnd",
                                               "OnPlayRunMusic",
                                               "PlayOnMiddleHurt",
                                               "EffectDamage",
                                               "OnSkillEffect",
                                               "Effect",
                                               "OnSkillEffectOnTarget",
                                               "BulletEffect",
                                               "CerveEffect",
                                               "CallChildEffect",
                                               "LightingEffect",
                                               "OnSkillEffectFollow",
                                               "OnSkillEffectOnce",
                                               "OnStealth",
                                               "OnPlayMusic",
                                               "OnPlayMusicLoop",
                                               "MoreEffect",
                                               "CloseMoreEffect",
                                               "OnCameraShake",
                                               "OnCameraShakeNear",
                                               "OnTrailEffect",
                                               "OnFlash"};

}  // namespace

void UnitAnimationManager::Describe(Type<UnitAnimationManager>& type) {
    DescribeSingleton(type)
        .Field("m_LuaOnPlaySE", &UnitAnimationManager::m_LuaOnPlaySE)
        .Method("Init", &UnitAnimationManager::Init);
}

void UnitAnimationEvent::PlaySound(int soundId) {
    // The tag is read from the object that carries this component, not from a parent.
    if (!Owner().CompareTag("NPC")) UnitAnimationManager::Instance().m_LuaOnPlaySE.CallOrFail(soundId);
}

void UnitAnimationEvent::PlaySoundEffect(const Ref<AudioSource>& source, bool loop) {
    if (!source) return;
    // Pitch and looping are set on every call, so nothing that an earlier use left on the source
    // carries over.
    source->SetPitch(1);
    source->SetLooping(loop);
    source->Play();
}

void UnitAnimationEvent::setShaderDefault(const std::string& variable, float light) {
    for (const Ref<Material>& material : mats) {
        // An empty slot is passed over, and the materials after it are still changed.
        if (material) material->SetFloat(variable, light);
    }
}

void UnitAnimationEvent::setShaderDefault(float time, const std::string& variable, float light, float original) {
    // This check comes before the first change, so an inactive object's materials are not left at
    // `light` with no sequence to set them back.
    if (!Owner().IsActiveInHierarchy()) return;
    setShaderDefault(variable, light);
    // `original` is the caller's value and is not read from the materials. Flashes that overlap
    // are not merged: two of 0.5 seconds, started at 0 and at 0.3, set their `original` at 0.5 and
    // at 0.8.
    StartSequence(RestoreShader(time, variable, original));
}

// The text is taken by value because the sequence resumes after the caller has returned; a
// reference could dangle by then.
Sequence UnitAnimationEvent::RestoreShader(float time, std::string variable, float original) {
    co_await Seconds(time);
    setShaderDefault(variable, original);
}

void UnitAnimationEvent::Describe(Type<UnitAnimationEvent>& type) {
    using Self = UnitAnimationEvent;
    // `PlaySound` is entered twice, for two kinds of argument: a number plays the sound, and a
    // text is accepted without effect. `setShaderDefault` also has two entries, and `Overload`
    // selects the method meant by its parameter types.
    type.Field("unitId", &Self::unitId, Stored)
        .Field("isPlayer", &Self::isPlayer, Stored)
        .Field("mats", &Self::mats, Stored)
        .Method("PlaySound", &Self::PlaySound, Message)
        .Method(
            "PlaySound", [](Self&, std::string_view /*sound*/) {}, Message)
        .Method("PlaySoundEffect", &Self::PlaySoundEffect, Message)
        .Method("setShaderDefault", Overload<float, const std::string&, float, float>(&Self::setShaderDefault), Message)
        .Method("setShaderDefault", Overload<const std::string&, float>(&Self::setShaderDefault), Message);
    // These handlers take no argument. An event that should begin to do something must leave the
    // list and get a method of its own above.
    for (const std::string_view name : kIgnoredEvents)
        type.Method(
            name, [](Self&) {}, Message);
}
