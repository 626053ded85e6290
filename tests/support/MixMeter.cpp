/*
 * Taps the mixer's output and measures how strong a given frequency is in it. The tap appends to a
 * history for each channel, from which Latest cuts the newest stretch, while Record runs frames
 * first so that the stretch is fresh. Test sounds and the microphone's hum come from the same sine
 * function, so their levels can be compared with what is measured.
 */
#include "support/MixMeter.h"

#include <complex>
#include <cstdlib>
#include <numbers>

#include <sndfile.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Microphone.h"
#include "engine/platform/Files.h"
#include "support/TestSupport.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kFileSampleRate = 32000;
constexpr std::size_t kKeptSamples = 5 * AudioOutput::kSampleRate;

// The peak is 0.4 * 32767, cut to 13106.
std::int16_t SineSample(float hertz, double seconds) {
    return static_cast<std::int16_t>(kToneLevel * INT16_MAX * std::sin(kTurn * hertz * seconds));
}

/// One bin of a Fourier transform, under a Hann window.
float Amplitude(const std::vector<float>& samples, float hertz) {
    if (samples.empty()) return 0;
    const auto count = static_cast<double>(samples.size());
    std::complex<double> sum;
    double place = 0;
    for (const float sample : samples) {
        // The window fades both ends, so that a tone cut off in mid-period spills little into
        // other frequencies. Its mean is 1, so it needs no correction later: over 1000 samples a
        // sine of 0.4 sums to about 200, and 2 * 200 / 1000 gives 0.4 again.
        const double window = 1 - std::cos(kTurn * place / count);
        sum += sample * window * std::polar(1.0, kTurn * hertz * place++ / AudioOutput::kSampleRate);
    }
    return static_cast<float>(2 * std::abs(sum) / count);
}

// Gives all the samples when there are fewer than `count`.
std::vector<float> Last(const std::vector<float>& samples, std::size_t count) {
    return {samples.end() - static_cast<std::ptrdiff_t>(std::min(count, samples.size())), samples.end()};
}

}  // namespace

float MixMeter::Recording::LeftLevel(float hertz) const {
    return Amplitude(left, hertz);
}

float MixMeter::Recording::RightLevel(float hertz) const {
    return Amplitude(right, hertz);
}

MixMeter::MixMeter() {
    setenv("ALSOFT_DRIVERS", "null", 1);  // Else the mixer looks for a sound server, whatever it is to mix into.
    AudioOutput::SetTap([this](std::span<const float> mix) {
        // The history may grow to ten seconds before it is cut to five, so this copying is rare.
        if (heard_.left.size() > 2 * kKeptSamples)
            heard_ = {Last(heard_.left, kKeptSamples), Last(heard_.right, kKeptSamples)};
        // Left and right samples alternate, so the mix must hold an even number of them.
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            heard_.left.push_back(mix[i]);
            heard_.right.push_back(mix[i + 1]);
        }
    });
}

MixMeter::~MixMeter() {
    // The tap holds a pointer to this object.
    AudioOutput::SetTap(nullptr);
}

MixMeter::Recording MixMeter::Record(float seconds) {
    RunSeconds(kFrame + seconds);
    return Latest(seconds);
}

MixMeter::Recording MixMeter::Latest(float seconds) const {
    const auto count = static_cast<std::size_t>(seconds * AudioOutput::kSampleRate);
    return {Last(heard_.left, count), Last(heard_.right, count)};
}

bool MixMeter::RunUntilHeard(float hertz) {
    // The bar is 0.01, a fortieth of a full tone. It applies to the mean of both channels, so a
    // tone on one side alone counts half.
    return RunUntil([&] { return Latest().Level(hertz) > 5 * kSilence; });
}

Waveform Tones(const std::vector<float>& hertz, float secondsEach, int channels) {
    Waveform sound{kFileSampleRate, channels};
    for (const float tone : hertz) {
        // Each tone starts at phase zero. Half a second makes 16000 frames, which is 32000 samples
        // in stereo.
        for (int frame = 0; frame < static_cast<int>(secondsEach * kFileSampleRate); ++frame) {
            sound.samples.insert(sound.samples.end(), channels, SineSample(tone, 1.0 * frame / kFileSampleRate));
        }
    }
    return sound;
}

std::string SoundFile(const Waveform& sound, std::string_view extension) {
    SF_INFO info{
        .samplerate = sound.sampleRate, .channels = sound.channels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    // An extension other than these two leaves the format at WAV.
    if (extension == ".ogg") info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (extension == ".mp3") info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    const TempFolder folder;
    SNDFILE* file = sf_open((folder / "sound").c_str(), SFM_WRITE, &info);
    if (!file) throw Error(sf_strerror(nullptr));
    // The library's mp3 encoder garbles stereo that is given as integers.
    std::vector<float> samples;
    for (const std::int16_t sample : sound.samples) samples.push_back(static_cast<float>(sample) / INT16_MAX);
    sf_write_float(file, samples.data(), std::ssize(samples));
    // Closing completes the file, so it must come before the read.
    sf_close(file);
    return std::string(AsText(Files::Read(folder / "sound")));
}

void HumIntoMicrophone(float hertz) {
    // The closure keeps its own frame count, so the wave runs on without a jump from one request
    // to the next.
    Microphone::SetSource([hertz, frame = 0.0](std::span<std::int16_t> samples) mutable {
        for (std::int16_t& sample : samples) sample = SineSample(hertz, frame++ / Microphone::kSampleRate);
    });
}
