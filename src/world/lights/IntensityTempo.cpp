/*
 * While the reaction is on, each frame mixes two channels of the sound, measures the mix and
 * drives the lights' intensity and the meshes' visibility from the result. ChangeState flips the
 * reaction, either from the button or as a message. While it is off, OnFrame touches nothing.
 */
#include "world/lights/IntensityTempo.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Type.h"
#include "engine/render/Light.h"
#include "engine/ui/controls/Button.h"

void IntensityTempo::OnStart() {
    if (!button) return;
    isReaction = startState;
    button->onClick.Add({this, [this] { ChangeState(); }});
    ShowOnButton(isReaction);
}

void IntensityTempo::OnFrame() {
    if (!isReaction) return;
    audioSource->GetOutputSamples(firstFrames, 0);
    audioSource->GetOutputSamples(secondFrames, 1);
    std::ranges::transform(firstFrames, secondFrames, firstFrames.begin(), std::plus());
    const float volume = GetVolume(firstFrames);
    SetIntensity(volume);
    ChangeMeshRenderer(volume);
}

void IntensityTempo::ChangeState() {
    isReaction = !isReaction;
    ShowOnButton(isReaction);
    // With a manager, starting leaves the lights to OnFrame, and stopping relights them only if
    // the manager is on. Without one, both flips switch everything on.
    if (sourceLightManager && (isReaction || !sourceLightManager->State())) return;
    ChangeLights(true);
    ChangeMeshes(true);
}

float IntensityTempo::GetVolume(std::span<const float> data) const {
    float sum = 0;
    for (const float sample : data) sum += sample * sample * 0.5f;
    // Silence skips the logarithm, which would give minus infinity. A level of 0 dB lies 10/28 of
    // the way from -10 to 18, so a maxIntensity of 8 gives about 1.86.
    const float level = sum > 0 ? 20 * std::log10(std::sqrt(sum / data.size()) / RefValue) : MinDB;
    return maxIntensity * Math::InverseLerp(MinDB, MaxDB, level) - 1;
}

void IntensityTempo::SetIntensity(float volume) {
    const bool isOn = volume > minVolumeToReact;
    for (const Ref<Light>& light : lights) {
        light->SetEnabled(isOn);
        if (isOn) light->intensity = Math::Clamp(volume, 0.0f, maxIntensity);
    }
}

void IntensityTempo::Describe(Type<IntensityTempo>& type) {
    type.Field("sourceLightManager", &IntensityTempo::sourceLightManager, Stored)
        .Field("audioSource", &IntensityTempo::audioSource, Stored)
        .Field("minVolumeToReact", &IntensityTempo::minVolumeToReact, Stored)
        .Field("maxIntensity", &IntensityTempo::maxIntensity, Stored)
        .Field("lightSources", &IntensityTempo::lights, Stored)
        .Method("ChangeState", &IntensityTempo::ChangeState, Message);
}
