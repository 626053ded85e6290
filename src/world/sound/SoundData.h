#pragma once

#include "engine/Vocabulary.h"
#include "engine/audio/AudioClip.h"

/// A request to play a sound.
class SoundData : public Shared {
public:
    explicit SoundData(std::string clipName = {}, float speed = 1, float delayTime = 0, float weakMusicFactor = 1,
                       Ref<AudioClip> syncClip = nullptr)
        : ClipName(std::move(clipName)),
          Speed(speed),
          DelayTime(delayTime),
          WeakMusicFactor(weakMusicFactor),
          SyncClip(std::move(syncClip)) {}

    static void Describe(Type<SoundData>& type);

    /// The clip's asset path.
    std::string ClipName;
    /// The pitch.
    float Speed;
    /// In scaled seconds.
    float DelayTime;
    /// Multiplies the music volume while the sound plays.
    float WeakMusicFactor;
    /// A clip that is loaded already, in place of `ClipName`.
    Ref<AudioClip> SyncClip;
};
