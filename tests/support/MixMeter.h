#pragma once

#include <string>
#include <vector>

#include "engine/audio/Waveform.h"

/// Takes the sound card's place, and measures what the mixer really puts out. Make it before the first sound.
class MixMeter {
public:
    /// What it heard over some time.
    struct Recording {
        std::vector<float> left;
        std::vector<float> right;

        /// The amplitude of a tone, as the mean of both channels: a stereo `Tone` at full volume gives `kToneLevel`.
        float Level(float hertz) const { return (LeftLevel(hertz) + RightLevel(hertz)) / 2; }
        float LeftLevel(float hertz) const;
        float RightLevel(float hertz) const;
    };

    MixMeter();
    MixMeter(const MixMeter&) = delete;
    MixMeter& operator=(const MixMeter&) = delete;
    ~MixMeter();

    /// Runs frames for that long. A change just before is given one frame to take hold.
    Recording Record(float seconds = 0.1f);
    float Level(float hertz, float seconds = 0.1f) { return Record(seconds).Level(hertz); }
    /// What was heard lately, without running a frame.
    Recording Latest(float seconds = 0.05f) const;
    /// Runs frames, as `RunUntil` does, until the tone is heard.
    [[nodiscard]] bool RunUntilHeard(float hertz);

private:
    Recording heard_;
};

inline constexpr float kToneLevel = 0.4f;
/// A level below this is silence.
inline constexpr float kSilence = 0.002f;

/// One sine tone after the other, each that long.
Vessa::Waveform Tones(const std::vector<float>& hertz, float secondsEach, int channels = 2);
inline Vessa::Waveform Tone(float hertz, float seconds, int channels = 2) {
    return Tones({hertz}, seconds, channels);
}

/// The content of a ".wav", ".ogg" or ".mp3" file.
std::string SoundFile(const Vessa::Waveform& sound, std::string_view extension = ".wav");

/// Makes the microphone hear a tone at `kToneLevel`.
void HumIntoMicrophone(float hertz);
