#pragma once

#include "engine/Vocabulary.h"
#include "engine/audio/AudioClip.h"

/// A request to play a sound.
class SoundData : public Shared {
public:
    explicit SoundData(std::string clip = {}) : ClipName(std::move(clip)) {}

    static void Describe(Type<SoundData>& type);

    /// The clip's asset path.
    std::string ClipName;
    /// The pitch.
    float Speed = 1;
    /// In scaled seconds.
    float DelayTime = 0;
    /// Multiplies the music volume while the sound plays.
    float WeakMusicFactor = 1;
    /// A clip that is loaded already, in place of `ClipName`.
    Ref<AudioClip> SyncClip;
};
