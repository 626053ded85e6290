/*
 * Drives one light through an endless loop of fade, random pause and opposite fade, written as a
 * coroutine. SetStartState launches Cycle, which awaits Fade and then a pause, and may start a
 * colour change as the pause begins. cycle_ holds the running loop so that it can be stopped or
 * found finished.
 */
#include "world/lights/SmoothlyLight.h"

#include "engine/math/Random.h"
#include "engine/reflect/Type.h"
#include "engine/render/Light.h"

void SmoothlyLight::OnEnable() {
    // Deactivating the object stopped it.
    if (cycle_ && cycle_->IsDone()) SetStartState();
}

void SmoothlyLight::OnFrame() {
    if (target) GetTransform().LookAt(target->Position());
}

void SmoothlyLight::SetStartState() {
    // The old cycle must stop first, or two of them would write the same intensity.
    StopSequence(cycle_);
    cycle_ = StartSequence(Cycle(startState == StartState::Increase));
}

void SmoothlyLight::SetOffTime() {
    offTimer = Random::Range(minTimeOff, maxTimeOff);
}

void SmoothlyLight::SetOnTime() {
    onTimer = Random::Range(minTimeOn, maxTimeOn);
}

void SmoothlyLight::ColorMoment(ChangeColorMoment moment) {
    // The colour change runs beside the cycle, and stopping cycle_ doesn't stop it.
    if (!colors.empty() && moment == changeColorMoment) StartSequence(ChangeColor());
}

Sequence SmoothlyLight::Cycle(bool rising) {
    for (;; rising = !rising) {
        co_await Fade(rising);
        // A fall ends at 0, so the loop goes on for a minimum of 0 or more and ends for a negative
        // one.
        if (!rising && light->intensity > minIntensity) co_return;
        rising ? SetOnTime() : SetOffTime();
        ColorMoment(rising ? ChangeColorMoment::On : ChangeColorMoment::Off);
        co_await Seconds(rising ? onTimer : offTimer);
    }
}

Sequence SmoothlyLight::Fade(bool rising) {
    // Fading from the present intensity avoids a jump when a cycle restarts midway: from 2 to a
    // maximum of 4, half the time gives 3. The glow has no such start and runs from 0 to 1.
    const float start = light->intensity;
    co_await OverTime(timeChangeIntensity, [&](float progress) {
        light->intensity = Math::Lerp(start, rising ? maxIntensity : minIntensity, progress);
        SetGlowAlpha(rising ? progress : 1 - progress);
    });
    // A fall approaches minIntensity but finishes at 0, so the light is fully dark during the
    // pause.
    light->intensity = rising ? maxIntensity : 0;
    SetGlowAlpha(rising ? 1 : 0);
}

void SmoothlyLight::Describe(Type<SmoothlyLight>& type) {
    type.Field("startState", &SmoothlyLight::startState, Stored)
        .Field("light", &SmoothlyLight::light, Stored)
        .Field("target", &SmoothlyLight::target, Stored)
        .Field("timeChangeIntensity", &SmoothlyLight::timeChangeIntensity, Stored)
        .Field("minIntensity", &SmoothlyLight::minIntensity, Stored)
        .Field("maxIntensity", &SmoothlyLight::maxIntensity, Stored)
        .Field("minTimeOff", &SmoothlyLight::minTimeOff, Stored)
        .Field("maxTimeOff", &SmoothlyLight::maxTimeOff, Stored)
        .Field("minTimeOn", &SmoothlyLight::minTimeOn, Stored)
        .Field("maxTimeOn", &SmoothlyLight::maxTimeOn, Stored)
        .Field("changeColorMoment", &SmoothlyLight::changeColorMoment, Stored)
        .Field("colorLights", &SmoothlyLight::colorLights, Stored)
        .Field("GOMaterials", &SmoothlyLight::glowObjects, Stored);
}
