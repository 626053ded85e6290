/*
 * Plays clips through voices: at most one for the source's own clip, and one for each one-shot.
 * `StartVoice` makes a voice, and `Tune` passes the source's settings on to all of them whenever a
 * setter changes one. `UpdateSounding` goes once a frame through a list shared by all sources,
 * drops ended voices, retunes placed sources and destroys the objects that `PlayAtPoint` made.
 * `listed_` says whether a source is on that list, so that it is entered only once.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Playback.h"
#include "engine/base/Immortal.h"
#include "engine/frame/FrameLoop.h"
#include "engine/math/Math.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

constexpr float kMaxPitch = 3;
constexpr int kMaxOutputSamples = 16384;

struct Sounding {
    std::vector<Ref<AudioSource>> sources;
    bool updated = false;
};

/// NaN gives 0.
float UpTo(float value, float limit) {
    return value > 0 ? std::min(value, limit) : 0;
}

}  // namespace

/// One clip on its way through the mixer.
struct AudioSource::Voice {
    Ref<AudioClip> clip;
    float volumeScale;
    bool isOneShot;
    // Kept beside the playback's own gain so that `AddLatest` can scale the samples it reads.
    float gain = 0;
    Playback playback;

    // A paused voice has not ended, but one whose clip has been destroyed has.
    bool HasEnded() const { return !clip || !(playback.IsPlaying() || playback.IsPaused()); }

    void Seek(float seconds) {
        const Waveform& sound = clip->Sound();
        // The clip's full length would fall one frame past its end: 2 seconds at 44,100 Hz give
        // frame 88,200, which is held to 88,199.
        playback.Seek(std::min(Math::ToInt(static_cast<double>(seconds) * sound.sampleRate), sound.FrameCount() - 1));
    }

    // Nothing is recorded; the latest output is worked out again by reading the clip backward from
    // the current position. A 24,000 Hz clip at pitch 1 has a step of 0.5, so 1,024 samples start
    // 512 frames back and use each frame twice.
    void AddLatest(std::span<float> samples, int channel, float pitch, bool wraps) const {
        const Waveform& sound = clip->Sound();
        const int frames = sound.FrameCount();
        const double step = static_cast<double>(pitch) * sound.sampleRate / AudioOutput::kSampleRate;
        double position = playback.Position() - step * static_cast<double>(samples.size());
        for (float& sample : samples) {
            int frame = Math::FloorToInt(position);
            position += step;
            // Shortly after a loop restarts, the window reaches back before frame 0: in a clip of
            // 1,000 frames, -3 becomes 997. Without wrapping, such frames add nothing.
            if (wraps && frames > 0) frame = (frame % frames + frames) % frames;
            if (frame < 0 || frame >= frames) continue;
            // A mono clip gives its one channel to both sides. The division brings samples to the
            // range of the mix, so 16,384 at full gain adds 0.5.
            sample += gain * sound.samples[frame * sound.channels + std::min(channel, sound.channels - 1)] / 32768;
        }
    }
};

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(const Ref<AudioClip>& clip) {
    if (clip == clip_) return;
    DropClipVoice();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = UpTo(volume, 1);
    Tune();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = UpTo(pitch, kMaxPitch);
    Tune();
}

void AudioSource::SetMuted(bool muted) {
    muted_ = muted;
    Tune();
}

void AudioSource::SetLooping(bool looping) {
    looping_ = looping;
    Tune();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = UpTo(blend, 1);
    Tune();
}

float AudioSource::PlayTime() const {
    const Voice* voice = ClipVoice();
    if (!voice) return startTime_;
    return static_cast<float>(static_cast<double>(voice->playback.Position()) / voice->clip->Sound().sampleRate);
}

void AudioSource::SetPlayTime(float seconds) {
    // Without a clip the limit is 0, so a start time has to be set after the clip.
    seconds = UpTo(seconds, clip_ ? clip_->Length() : 0);
    if (Voice* voice = ClipVoice()) {
        voice->Seek(seconds);
    } else {
        startTime_ = seconds;
    }
}

void AudioSource::Play() {
    const Voice* current = ClipVoice();
    // A paused clip voice is kept for the loop below, which resumes it together with any paused
    // one-shots; otherwise the clip starts over while the one-shots play on.
    if (!current || !current->playback.IsPaused()) {
        DropClipVoice();
        StartVoice(clip_, 1, false);
    }
    for (const auto& voice : voices_) {
        if (voice->playback.IsPaused()) voice->playback.Play();
    }
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    StartVoice(clip, UpTo(volumeScale, 1), true);
}

void AudioSource::Pause() {
    for (const auto& voice : voices_) voice->playback.Pause();
}

void AudioSource::Stop() {
    // The source stays listed until the next `UpdateSounding`, which takes it off and destroys its
    // object if that was to end with the sound.
    voices_.clear();
    startTime_ = 0;
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(voices_, [](const auto& voice) { return voice->clip && voice->playback.IsPlaying(); });
}

void AudioSource::PlayAtPoint(const Ref<AudioClip>& clip, Vector3 point, float volume) {
    if (!clip) return;
    const Ref<SceneObject> object = SceneObject::Create("One shot audio");
    object->GetTransform().SetPosition(point);
    const Ref<AudioSource> source = object->AddComponent<AudioSource>();
    source->endsWithSound_ = true;
    source->SetSpatialBlend(1);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    // When no voice could start, the source never got on the list, so `UpdateSounding` would not
    // destroy the object.
    if (!source->listed_) Destroy(object);
}

void AudioSource::GetOutputSamples(std::span<float> samples, int channel) const {
    std::ranges::fill(samples, 0.0f);
    if (channel < 0 || channel >= AudioOutput::kChannels) return;
    for (const auto& voice : voices_) {
        if (!voice->clip || !voice->playback.IsPlaying()) continue;
        voice->AddLatest(samples, channel, pitch_, looping_ && !voice->isOneShot);
    }
}

void AudioSource::OnEnable() {
    if (playOnEnable && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::StartVoice(const Ref<AudioClip>& clip, float volumeScale, bool isOneShot) {
    if (!clip) return;
    if (!IsActiveAndEnabled()) return Log::Warning("A disabled audio source cannot play: " + Name());
    if (!AudioOutput::Open()) return;

    // The buffer is queued before seeking, so that there is something to seek in, and `Tune` comes
    // before `Play`, so that the first samples already have the right gain and direction.
    Voice& voice = *voices_.emplace_back(new Voice{clip, volumeScale, isOneShot});
    voice.playback.Enqueue(clip->Buffer());
    // The start time is used up here: the next `Play` begins at 0 unless it is set again.
    // One-shots leave it alone.
    if (!isOneShot) voice.Seek(std::exchange(startTime_, 0));
    Tune();
    voice.playback.Play();

    Sounding& sounding = Immortal<Sounding>();
    if (!std::exchange(sounding.updated, true)) FrameLoop::AddSystem(Stage::Layout, UpdateSounding);
    if (!std::exchange(listed_, true)) sounding.sources.emplace_back(this);
}

AudioSource::Voice* AudioSource::ClipVoice() const {
    const auto found = std::ranges::find_if(voices_, [](const auto& voice) { return !voice->isOneShot; });
    // An ended voice may linger until the next update, and counts as none until then.
    return found == voices_.end() || (*found)->HasEnded() ? nullptr : found->get();
}

void AudioSource::DropClipVoice() {
    std::erase_if(voices_, [](const auto& voice) { return !voice->isOneShot; });
}

void AudioSource::UpdateSounding() {
    // The predicate does the frame's work on each source and returns true for those to take off
    // the list: destroyed ones and those with no voice left.
    std::erase_if(Immortal<Sounding>().sources, [](const Ref<AudioSource>& source) {
        if (!source) return true;
        std::erase_if(source->voices_, [](const auto& voice) { return voice->HasEnded(); });
        // A placed source or its listener may have moved since the last frame. With no spatial
        // blend neither matters, and the setters' own calls to `Tune` are enough.
        if (source->spatialBlend_ > 0) source->Tune();
        source->listed_ = !source->voices_.empty();
        if (!source->listed_ && source->endsWithSound_) Destroy(source->Owner());
        return !source->listed_;
    });
}

void AudioSource::Tune() {
    if (voices_.empty()) return;
    // Zero stands for no place at all as well as for a source right at the listener; both are
    // heard without direction or distance.
    const Vector3 place = spatialBlend_ > 0 ? AudioListener::Locate(GetTransform().Position()) : Vector3::zero;
    const float gain = GainAt(place.Magnitude());
    // A partly placed sound is drawn toward the front.
    const Vector3 direction =
        place == Vector3::zero ? place : Math::Lerp(Vector3::forward, place.Normalized(), spatialBlend_);
    for (const auto& voice : voices_) {
        voice->gain = gain * voice->volumeScale;
        voice->playback.SetGain(voice->gain);
        voice->playback.SetPitch(pitch_);
        voice->playback.SetLooping(looping_ && !voice->isOneShot);
        voice->playback.SetDirection(direction);
    }
}

// With distances 1 and 500, the logarithmic reach is 0.25 at 4 and stays at 0.002 beyond 500.
// Linear from 10 to 110 gives 0.5 at 60. The blend then draws the reach toward 1: 0.25 at a blend
// of 0.5 becomes 0.625, which multiplies the volume.
float AudioSource::GainAt(float distance) const {
    if (muted_) return 0;
    float reach = 1;
    if (distance > minDistance && rolloff == AudioRolloff::Linear) {
        reach = distance < maxDistance ? (maxDistance - distance) / (maxDistance - minDistance) : 0;
    } else if (distance > minDistance) {
        reach = minDistance / std::min(distance, maxDistance);
    }
    return volume_ * Math::Lerp(1.0f, UpTo(reach, 1), spatialBlend_);
}

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Property("clip", &AudioSource::Clip, &AudioSource::SetClip, Stored | Script)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume, Stored | Script)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch, Stored | Script)
        .Property("mute", &AudioSource::IsMuted, &AudioSource::SetMuted, Stored | Script)
        .Property("loop", &AudioSource::IsLooping, &AudioSource::SetLooping, Stored | Script)
        .Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend, Stored | Script)
        .Field("playOnEnable", &AudioSource::playOnEnable, Stored | Script)
        .Field("rolloff", &AudioSource::rolloff, Stored | Script)
        .Field("minDistance", &AudioSource::minDistance, Stored | Script)
        .Field("maxDistance", &AudioSource::maxDistance, Stored | Script)
        .Property("time", &AudioSource::PlayTime, &AudioSource::SetPlayTime)
        .Property("isPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play, Script | Message)
        .Method("Pause", &AudioSource::Pause, Script | Message)
        .Method("Stop", &AudioSource::Stop, Script | Message)
        .Method("PlayOneShot", &AudioSource::PlayOneShot)
        .Defaults(1.0f)
        .Function("PlayAtPoint", &PlayAtPoint)
        .Defaults(1.0f)
        .Method("GetOutputSamples", [](const AudioSource& source, int count, int channel) {
            // The count comes from the caller: a negative one gives an empty result, and a large
            // one is cut to the limit.
            std::vector<float> samples(std::clamp(count, 0, kMaxOutputSamples));
            source.GetOutputSamples(samples, channel);
            return samples;
        });
}

}  // namespace Vessa
