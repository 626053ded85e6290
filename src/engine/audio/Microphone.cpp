/*
 * Delivers 16-bit mono samples, from the default capture device or, if `SetSource` has set a
 * function, from that function at the pace of the clock. Either kind of microphone fills the whole
 * block or returns false and takes nothing, so callers poll `Read`.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/SoundCard.h"
#include "engine/base/Error.h"
#include "engine/base/Immortal.h"
#include "engine/frame/Time.h"

namespace Vessa {
namespace {

constexpr double kKeptSeconds = 0.5;

struct StandIn {
    std::function<void(std::span<std::int16_t>)> source;
};

class DeviceMicrophone final : public Microphone {
public:
    DeviceMicrophone() {
        constexpr auto kKeptSamples = static_cast<ALCsizei>(kKeptSeconds * kSampleRate);
        if (SoundCard::CanRecord()) {
            device_.reset(alcCaptureOpenDevice(nullptr, kSampleRate, AL_FORMAT_MONO16, kKeptSamples));
        }
        if (!device_) throw Error("There is no microphone");
        alcCaptureStart(device_.get());
    }

    bool Read(std::span<std::int16_t> samples) override {
        ALCint recorded = 0;
        alcGetIntegerv(device_.get(), ALC_CAPTURE_SAMPLES, 1, &recorded);
        if (recorded < std::ssize(samples)) return false;
        alcCaptureSamples(device_.get(), samples.data(), static_cast<ALCsizei>(samples.size()));
        return true;
    }

private:
    std::unique_ptr<ALCdevice, decltype(&alcCaptureCloseDevice)> device_{nullptr, &alcCaptureCloseDevice};
};

class StandInMicrophone final : public Microphone {
public:
    bool Read(std::span<std::int16_t> samples) override {
        const double now = Time::PreciseUnscaledNow();
        // Read up to 10.00 and now at 10.05, blocks of 0.02 seconds end at 10.02 and 10.04; a
        // third would end at 10.06 and has to wait. After a long gap only the last half second is
        // made up, so a longer block is always refused.
        const double end = std::max(readUntil_, now - kKeptSeconds) + static_cast<double>(samples.size()) / kSampleRate;
        const auto& source = Immortal<StandIn>().source;
        if (end > now || !source) return false;
        readUntil_ = end;
        source(samples);
        return true;
    }

private:
    double readUntil_ = Time::PreciseUnscaledNow();
};

}  // namespace

std::unique_ptr<Microphone> Microphone::Open() {
    // The kind is settled here: a source set later does not reach a device microphone that is
    // already open.
    if (Immortal<StandIn>().source) return std::make_unique<StandInMicrophone>();
    return std::make_unique<DeviceMicrophone>();
}

void Microphone::SetSource(std::function<void(std::span<std::int16_t>)> source) {
    Immortal<StandIn>().source = std::move(source);
}

}  // namespace Vessa
