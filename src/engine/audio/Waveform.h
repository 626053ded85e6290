#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Bytes.h"

namespace Vessa {

/// Decoded sound, mono or stereo. Plain data: any thread.
struct Waveform {
    int sampleRate = 44100;
    int channels = 1;
    /// Interleaved.
    std::vector<std::int16_t> samples;

    /// Reads a wav, ogg or mp3 file, whichever the content is; channels beyond the second are dropped. Raises an
    /// `Error` for anything else, for a file without sound, and for one of more than 256 MB of samples.
    static Waveform Decode(ByteSpan file);

    int FrameCount() const { return static_cast<int>(samples.size()) / channels; }
    float Seconds() const { return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate); }
};

}  // namespace Vessa
