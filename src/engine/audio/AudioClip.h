#pragma once

#include <memory>

#include "engine/audio/Waveform.h"
#include "engine/object/Object.h"

namespace Vessa {

class SoundBuffer;

/// A sound, ready to play. Destroying it silences whatever plays it.
class AudioClip : public Object {
public:
    explicit AudioClip(Waveform sound) : sound_(std::move(sound)) {}

    const Waveform& Sound() const { return sound_; }
    /// In seconds.
    float Length() const { return sound_.Seconds(); }

    /// The mixer's copy, made on first use. The output must be open.
    const std::shared_ptr<SoundBuffer>& Buffer();

    static void Describe(Type<AudioClip>& type);

private:
    Waveform sound_;
    std::shared_ptr<SoundBuffer> buffer_;
};

}  // namespace Vessa
