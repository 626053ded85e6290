#pragma once

#include <functional>
#include <span>

namespace Vessa {

/// Where the mix goes. It opens on first use and closes at shutdown. Without a sound card the mix is still made, a
/// frame's worth in every frame, so that sounds take their time and end. Main thread only.
class AudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    /// Sends the mix to `tap` instead of the sound card: interleaved samples, a frame's worth at the end of every
    /// frame. Call it before the first sound.
    static void SetTap(std::function<void(std::span<const float>)> tap);

    /// False when nothing can be played: after shutdown, or when the mixer does not start.
    static bool Open();
    static bool IsOpen();
};

}  // namespace Vessa
