#pragma once

#include <memory>
#include <optional>

#include "engine/audio/Microphone.h"
#include "engine/audio/Playback.h"
#include "engine/base/Bytes.h"

namespace Vessa {

/// The microphone's sound as Opus frames of 20 ms.
class VoiceRecorder {
public:
    /// Raises an `Error` without a microphone.
    VoiceRecorder();

    /// Nothing until another whole frame has been recorded.
    std::optional<Bytes> NextFrame();

private:
    std::unique_ptr<Microphone> microphone_;
    Bytes encoder_;
};

/// Plays one speaker's frames, a little late so that their uneven arrival is not heard.
class VoicePlayer {
public:
    VoicePlayer();

    /// A frame that comes out of order is dropped, and a few lost ones are papered over.
    void Add(std::uint32_t sequence, ByteSpan frame);
    void SetGain(float gain) { playback_.SetGain(gain); }

private:
    /// An empty frame stands for a lost one.
    void Decode(ByteSpan frame);

    Bytes decoder_;
    Playback playback_;
    std::optional<std::uint32_t> expected_;
};

}  // namespace Vessa
