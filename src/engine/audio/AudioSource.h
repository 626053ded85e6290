#pragma once

#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

/// How a 3D sound fades between its minimum and its maximum distance.
enum class AudioRolloff {
    /// By half for each doubling of the distance; no further beyond the maximum.
    Logarithmic,
    /// Evenly, to silence.
    Linear,
};

/// Plays its clip, and any number of one-shots over it. Sound runs in real time, whatever the time scale. Disabling
/// the source stops everything it plays.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const Ref<AudioClip>& Clip() const { return clip_; }
    /// Another clip stops the one that plays.
    void SetClip(const Ref<AudioClip>& clip);

    /// From 0 to 1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    /// The speed, from 0 to 3.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool IsMuted() const { return muted_; }
    void SetMuted(bool muted);
    bool IsLooping() const { return looping_; }
    void SetLooping(bool looping);
    /// From 0, heard alike everywhere, to 1, heard from where the object is.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);

    /// Seconds into the clip. Set while stopped, it is where the next `Play` begins.
    float PlayTime() const;
    void SetPlayTime(float seconds);

    /// Goes on after a pause; otherwise starts the clip anew.
    void Play();
    /// `volumeScale` multiplies the source's volume.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
    void Pause();
    void Stop();
    /// The clip or a one-shot.
    bool IsPlaying() const;

    /// Plays a clip once from a point of the world, on an object that goes when the clip ends.
    static void PlayAtPoint(const Ref<AudioClip>& clip, Vector3 point, float volume = 1);

    /// The latest samples that this source gave to one channel of the mix (0 left, 1 right), at the output's rate and
    /// before panning.
    void GetOutputSamples(std::span<float> samples, int channel) const;

    static void Describe(Type<AudioSource>& type);

    bool playOnEnable = true;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice;

    /// Once a frame, for the sources that have a voice.
    static void UpdateSounding();

    void StartVoice(const Ref<AudioClip>& clip, float volumeScale, bool isOneShot);
    Voice* ClipVoice() const;
    void DropClipVoice();
    void Tune();
    /// Its volume as heard from `distance` away.
    float GainAt(float distance) const;

    Ref<AudioClip> clip_;
    std::vector<std::unique_ptr<Voice>> voices_;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    float startTime_ = 0;
    bool muted_ = false;
    bool looping_ = false;
    bool listed_ = false;
    bool endsWithSound_ = false;
};

}  // namespace Vessa
