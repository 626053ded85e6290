/*
 * Lets scene objects play sounds through the shared SoundController as they are enabled and
 * disabled. SoundPlayer sends its clips to the 2D channel. AudioSourceSupport sets up its own
 * source once at creation; each enabling then applies the current settings, asks for the clip and
 * registers the source for later changes, until it is disabled.
 */
#include "world/sound/SoundComponents.h"

#include "core/logging/Logger.h"
#include "engine/frame/FrameLoop.h"
#include "engine/reflect/Type.h"
#include "world/sound/SoundController.h"

namespace {

void PlayIfNamed(const SoundData& sound) {
    if (!sound.ClipName.empty()) SoundController::instance->PlaySound(sound);
}

}  // namespace

void SoundPlayer::OnEnable() {
    PlayIfNamed(StartClip);
}

void SoundPlayer::OnDisable() {
    // Objects are also disabled while the application shuts down, and no end sound is asked for
    // then.
    if (!FrameLoop::IsShuttingDown()) PlayIfNamed(EndClip);
}

void SoundPlayer::Describe(Type<SoundPlayer>& type) {
    type.Field("StartClip", &SoundPlayer::StartClip, Stored).Field("EndClip", &SoundPlayer::EndClip, Stored);
}

void AudioSourceSupport::OnCreate() {
    audioSource = GetComponent<AudioSource>();
    // The member SoundType hides the enum of the same name, hence the leading colons.
    audioSource->SetLooping(SoundType == ::SoundType::Loop);
    audioSource->SetSpatialBlend(1);
    audioSource->minDistance = MinDistance;
    audioSource->maxDistance = MaxDistance;
    audioSource->rolloff = AudioRolloff::Linear;
}

void AudioSourceSupport::OnEnable() {
    if (StartClip.ClipName.empty() && !StartClip.SyncClip) {
        return Logger::LogError(
            "gameobject path:" + GetTransform().Path() +
            " is not set 3DSound Name! If you do not need, please remove AudioSourceSupport and AudioSource!");
    }
    const Ref<SoundController> controller = SoundController::instance;
    // Without a controller the source is neither played nor registered until the next enabling.
    if (!controller) return;
    // Drops the clip of an earlier enabling, since the new one is set only once it has loaded.
    audioSource->SetClip(nullptr);
    // Registration passes on later changes only, so the current volume and switch are applied
    // here.
    controller->SetOutAudioSourceVolume(*audioSource);
    Play();
    controller->AddSourceListener(InstanceId(), audioSource);
}

void AudioSourceSupport::OnDisable() {
    if (SoundController::instance) SoundController::instance->RemoveSourceListener(InstanceId());
}

void AudioSourceSupport::Play() {
    SoundController::instance->PlaySoundByOutAudioSource(audioSource, StartClip);
}

void AudioSourceSupport::Describe(Type<AudioSourceSupport>& type) {
    type.Requires<AudioSource>()
        .Field("StartClip", &AudioSourceSupport::StartClip, Stored)
        .Field("SoundType", &AudioSourceSupport::SoundType, Stored)
        .Field("MinDistance", &AudioSourceSupport::MinDistance, Stored)
        .Field("MaxDistance", &AudioSourceSupport::MaxDistance, Stored)
        .Method("Play", &AudioSourceSupport::Play, Message);
}
