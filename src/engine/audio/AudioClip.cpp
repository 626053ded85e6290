/*
 * Copies the decoded samples into a mixer buffer when one is first asked for and keeps it, so that
 * later playbacks share it; the reflected properties read the waveform instead.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Playback.h"
#include "engine/reflect/Type.h"

namespace Vessa {

const std::shared_ptr<SoundBuffer>& AudioClip::Buffer() {
    if (!buffer_) buffer_ = std::make_shared<SoundBuffer>(sound_.samples, sound_.channels, sound_.sampleRate);
    return buffer_;
}

void AudioClip::Describe(Type<AudioClip>& type) {
    type.Property("length", &AudioClip::Length)
        .Property("channels", [](const AudioClip& clip) { return clip.sound_.channels; })
        .Property("sampleRate", [](const AudioClip& clip) { return clip.sound_.sampleRate; });
}

}  // namespace Vessa
