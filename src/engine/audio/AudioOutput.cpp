/*
 * Opens, once, the OpenAL device and context that sounds play through. `Open` tries the sound card
 * unless a tap is set, and otherwise falls back to a loopback device, which renders only on
 * request: `MixFrame` then asks for a frame's worth of samples in each frame. The functions share
 * one `Output`, whose `context` is null while nothing can be played.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <utility>
#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "engine/audio/SoundCard.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/Time.h"

namespace Vessa {
namespace {

// Bounds what one long frame can ask for: 10 seconds are 480,000 sample frames, or 960,000 floats.
constexpr double kLongestMixSeconds = 10;

struct Output {
    std::function<void(std::span<const float>)> tap;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tried = false;
    /// Sample frames that are due but not mixed yet: less than one between frames.
    double backlog = 0;
    std::vector<float> mix;
};

// The context must stop being current before it is destroyed, and must be gone before its device
// closes. The exchanges leave null behind, so a second call does nothing.
void Close() {
    Output& output = Immortal<Output>();
    if (output.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(std::exchange(output.context, nullptr));
    }
    if (output.device) alcCloseDevice(std::exchange(output.device, nullptr));
}

bool Start(ALCdevice* device, const ALCint* attributes) {
    Output& output = Immortal<Output>();
    output.device = device;
    output.context = device ? alcCreateContext(device, attributes) : nullptr;
    if (!output.context || !alcMakeContextCurrent(output.context)) {
        Close();
        return false;
    }
    alDistanceModel(AL_NONE);  // Each source has its own roll-off, which it works into its gain.
    return true;
}

void MixFrame() {
    Output& output = Immortal<Output>();
    if (!output.context) return;
    // The fraction carries over, so the mix keeps pace with the clock. At 144 frames a second
    // 333.33 sample frames are due each time: 333 are mixed, and about every third frame mixes
    // 334.
    output.backlog += std::min<double>(Time::UnscaledDelta(), kLongestMixSeconds) * AudioOutput::kSampleRate;
    const int frames = static_cast<int>(output.backlog);
    if (frames <= 0) return;
    output.backlog -= frames;
    output.mix.resize(static_cast<std::size_t>(frames) * AudioOutput::kChannels);
    // Rendering is what moves sounds forward on a loopback device, so it happens even when no tap
    // listens.
    alcRenderSamplesSOFT(output.device, output.mix.data(), frames);
    if (output.tap) output.tap(output.mix);
}

bool StartWithoutSoundCard() {
    constexpr ALCint kFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                  ALC_STEREO_SOFT,
                                  ALC_FORMAT_TYPE_SOFT,
                                  ALC_FLOAT_SOFT,
                                  ALC_FREQUENCY,
                                  AudioOutput::kSampleRate,
                                  0};
    if (!Start(alcLoopbackOpenDeviceSOFT(nullptr), kFormat)) return false;
    FrameLoop::AddSystem(Stage::Present, MixFrame);
    return true;
}

}  // namespace

void AudioOutput::SetTap(std::function<void(std::span<const float>)> tap) {
    Immortal<Output>().tap = std::move(tap);
}

bool AudioOutput::Open() {
    Output& output = Immortal<Output>();
    // A failed attempt is not repeated: `tried` stays set, and later calls only report the state.
    if (output.tried || FrameLoop::IsShuttingDown()) return IsOpen();
    output.tried = true;
    FrameLoop::AtShutdown(Close);

    if (!output.tap) {
        if (SoundCard::CanPlay() && Start(alcOpenDevice(nullptr), nullptr)) return true;
        Log::Info("There is no sound card: sound plays unheard.");
    }
    if (!StartWithoutSoundCard()) Log::Error("The sound mixer did not start.");
    return IsOpen();
}

bool AudioOutput::IsOpen() {
    return Immortal<Output>().context != nullptr;
}

}  // namespace Vessa
