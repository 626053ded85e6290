#pragma once

#include "engine/audio/AudioSource.h"
#include "world/sound/SoundData.h"

/// Plays one sound when it is enabled and another when it is disabled. An empty clip name plays nothing.
class SoundPlayer : public Component {
public:
    static void Describe(Type<SoundPlayer>& type);

    SoundData StartClip{"Spear_Q.ogg"};
    SoundData EndClip{"Hammer_Hit.ogg"};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class SoundType { Once, Loop };

/// Makes its object's audio source a 3D one that follows the user's sound settings, and plays a clip on it when
/// enabled.
class AudioSourceSupport : public Component {
public:
    /// Plays `StartClip` again.
    void Play();

    static void Describe(Type<AudioSourceSupport>& type);

    SoundData StartClip;
    ::SoundType SoundType = ::SoundType::Once;
    float MinDistance = 2;
    float MaxDistance = 10;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<AudioSource> audioSource;
};
