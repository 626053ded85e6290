#pragma once

#include "world/lights/LightSwitch.h"

namespace Vessa {
class AudioSource;
}

/// Lights and meshes that pulse with the loudness of a sound. Its button switches that on and off; without one it
/// starts off.
class IntensityTempo : public LightSwitch {
public:
    /// The loudness that counts as 0 dB, and the range of levels that the lights span.
    static constexpr float RefValue = 0.1f;
    static constexpr float MinDB = -10;
    static constexpr float MaxDB = 18;

    Ref<SourceLightManager> sourceLightManager;
    Ref<AudioSource> audioSource;
    float minVolumeToReact = 0;
    float maxIntensity = 0;

    void ChangeState();
    void ChangeMeshRenderer(float volume) { ChangeMeshes(minVolumeToReact < volume); }
    /// From -1 for silence up to `maxIntensity` - 1.
    float GetVolume(std::span<const float> data) const;
    void SetIntensity(float volume);

    static void Describe(Type<IntensityTempo>& type);

private:
    static constexpr std::size_t kSampleCount = 1024;

    void OnStart() override;
    void OnFrame() override;

    std::array<float, kSampleCount> firstFrames = {};
    std::array<float, kSampleCount> secondFrames = {};
    bool isReaction = false;
};
