/*
 * Plays synthetic tones and measures how strongly single frequencies sound in the mix, so a change
 * of volume, pitch, place or clip shows as a level at a known frequency. The Audio fixture pairs a
 * MixMeter with one source, and Play() gives that source a new clip and starts it. Measuring takes
 * play time, so the order of measurements matters to tests that follow a position in a clip. The
 * decoding tests need no playback and feed whole, cut and hand-built files to Waveform::Decode.
 * The last two tests run without the meter.
 */
#include "engine/assets/AssetImporters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "support/MixMeter.h"
#include "support/TestSupport.h"

namespace {

using namespace std::string_literals;

class Audio : public EngineTest {
protected:
    void Play(Waveform sound) {
        source->SetClip(New<AudioClip>(std::move(sound)));
        source->Play();
    }

    // Members are made in this order and destroyed in reverse, so the meter is there before the
    // source and outlasts it.
    MixMeter mix;
    Ref<AudioSource> source = SceneObject::Create()->AddComponent<AudioSource>();
};

TEST_F(Audio, EachFileFormatPlaysItsTone) {
    for (const std::string extension : {".wav", ".ogg", ".mp3"}) {
        const AssetObjects objects =
            AssetImporters::Import({"Sounds/a" + extension, ToBytes(SoundFile(Tone(500, 1), extension))});
        source->SetClip(Cast<AudioClip>(objects.at(0)));
        source->Play();
        RunSeconds(0.2f);
        EXPECT_NEAR(mix.Level(500), kToneLevel, 0.03) << extension;
        EXPECT_NEAR(source->Clip()->Length(), 1, 0.1) << extension;
        EXPECT_EQ(source->Clip()->Name(), "a");
    }
}

TEST_F(Audio, DamagedFilesAreRefusedOrPlayWhatIsLeft) {
    for (const std::string& junk : {std::string(), std::string("<html>not found</html>"), SoundFile(Tone(500, 0))}) {
        EXPECT_THROW(Waveform::Decode(AsBytes(junk)), Error);
    }
    for (const std::string extension : {".wav", ".ogg", ".mp3"}) {
        const std::string file = SoundFile(Tone(500, 0.3f), extension);
        // The steps grow with the size: 1, 2, 3, 5, 7, 10, 14 and so on. Cuts fall densely in the
        // headers and thinly in the long run of samples.
        for (std::size_t size = 1; size < file.size(); size += 1 + size / 3) {
            // A cut file may either throw, which ErrorOf absorbs, or decode to what is left. It
            // must not come out longer than the 0.3 seconds that went in, give or take the
            // format's padding.
            ErrorOf([&] { EXPECT_LT(Waveform::Decode(AsBytes(file).first(size)).Seconds(), 0.4); });
        }
    }
}

/// Where the frame `index` of an MP3 of the first MPEG version and layer III begins.
std::size_t FrameAt(std::string_view mp3, int index) {
    constexpr int kKilobits[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    // The 1 stands at the index that names no rate and keeps the division below from dividing by
    // zero.
    constexpr int kRates[] = {44'100, 48'000, 32'000, 1};
    constexpr int kBytesPerKilobit = 144'000;
    std::size_t at = 0;
    for (int i = 0; i < index; ++i) {
        const auto header = static_cast<std::uint8_t>(mp3[at + 2]);
        // The third byte of a header holds the bit rate's index in its upper four bits, then two
        // bits for the sample rate and one for padding. For 0x90 that is 128 kilobits at 44,100 Hz
        // without padding: 144,000 * 128 / 44,100 = 417 bytes, rounded down. Multiplying first
        // keeps the fraction from being lost early.
        at += kBytesPerKilobit * kKilobits[header >> 4] / kRates[header >> 2 & 3] + (header >> 1 & 1);
    }
    return at;
}

/// A sound file of `channels` channels of silence, as a header of the plain kind describes it.
std::string WavOf(std::uint16_t channels, std::size_t frames) {
    // Writes the lowest byte first, as the format demands: bytes(8000, 4) gives 40 1F 00 00.
    const auto bytes = [](std::uint32_t value, std::size_t size) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(value >> 8 * i);
        return text;
    };
    constexpr std::uint32_t kRate = 8000, kSampleSize = 2;
    // These fields make 16 bytes. For 1024 channels they state 16,384,000 bytes a second, 2048
    // bytes a frame and 16 bits a sample.
    const std::string format = bytes(1, 2) + bytes(channels, 2) + bytes(kRate, 4) +
                               bytes(kRate * channels * kSampleSize, 4) + bytes(channels * kSampleSize, 2) +
                               bytes(kSampleSize * CHAR_BIT, 2);
    const std::string data(frames * channels * kSampleSize, '\0');
    // Each size counts only what follows it. The body is 36 bytes plus the samples, so 10 frames
    // of 1024 channels give 20,480 bytes of samples and a body of 20,516.
    const std::string body = "WAVEfmt " + bytes(format.size(), 4) + format + "data" + bytes(data.size(), 4) + data;
    return "RIFF" + bytes(body.size(), 4) + body;
}

TEST_F(Audio, AFilesTagsAndChannelsMakeNoRoomBeyondWhatItHolds) {
    // A tag after the first frames that claims 256 MB, which the library would make room for before it found it cut.
    std::string tagged = SoundFile(Tone(500, 1), ".mp3");
    // The tag's size is written in four bytes of seven bits each, so four times 7F means 2^28 - 1
    // bytes, though only four follow before the next frame. The s suffix matters: without it the
    // text would end at the first zero byte.
    tagged.insert(FrameAt(tagged, 3), "ID3\x03\x00\x00\x7F\x7F\x7F\x7F"s + "TIT2"s);
    const struct {
        std::string file;
        float seconds;
    } kFiles[] = {{tagged, 0.05f}, {WavOf(1024, 10), 10 / 8000.0f}};
    const long before = PeakAddressSpace();
    for (const auto& [file, seconds] : kFiles) {
        EXPECT_NEAR(Waveform::Decode(AsBytes(file)).Seconds(), seconds, 0.05f) << file.size();
    }
    // The block that the frames are read into would have been 16 MB for so many channels.
    constexpr long kMostGrowth = 8;
    EXPECT_LT(PeakAddressSpace() - before, kMostGrowth);
}

TEST_F(Audio, VolumeMuteAndPitchReachTheMix) {
    // The tone is shorter than a measurement, so it has to loop to sound throughout.
    source->SetLooping(true);
    Play(Tone(500, 0.1f));
    source->SetVolume(0.25f);
    EXPECT_NEAR(mix.Level(500), kToneLevel / 4, 0.005);
    source->SetMuted(true);
    EXPECT_LT(mix.Level(500), kSilence);
    source->SetMuted(false);
    source->SetPitch(2);
    // At double pitch the 500 Hz tone is heard at 1000 Hz.
    EXPECT_NEAR(mix.Level(1000), kToneLevel / 4, 0.005);
    // Numbers that are not finite must end in silence, not spread through the mix.
    source->SetVolume(NAN);
    source->SetPitch(-INFINITY);
    EXPECT_LT(mix.Level(1000), kSilence);
}

TEST_F(Audio, SeekingAndPausingKeepTheirPlace) {
    // One second for each tone, so the frequency heard tells the position: 1.5 lies in the 700 Hz
    // part and 2.5 in the 900 Hz part.
    source->SetClip(New<AudioClip>(Tones({500, 700, 900}, 1)));
    source->SetPlayTime(1.5f);
    source->Play();
    EXPECT_NEAR(mix.Level(700), kToneLevel, 0.01);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(mix.Level(700, 1), kSilence);
    source->Play();
    EXPECT_NEAR(mix.Level(700), kToneLevel, 0.01);
    source->SetPlayTime(2.5f);
    EXPECT_NEAR(mix.Level(900), kToneLevel, 0.01);
    // The measurement itself has played about 0.12 seconds since the seek to 2.5.
    EXPECT_NEAR(source->PlayTime(), 2.62, 0.03);
    RunSeconds(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    // The clip has run past its end at 3 seconds, so playing again starts from the first tone.
    source->Play();
    EXPECT_NEAR(mix.Level(500), kToneLevel, 0.01);
}

TEST_F(Audio, OneShotsLieOverTheClipAndEndWithTheirSourceOrClip) {
    Play(Tone(500, 2));
    const auto shot = New<AudioClip>(Tone(900, 2));
    source->PlayOneShot(shot, 0.5f);
    // Both levels are read from one recording, which proves that the tones sound at the same time.
    const MixMeter::Recording both = mix.Record();
    EXPECT_NEAR(both.Level(500), kToneLevel, 0.01);
    EXPECT_NEAR(both.Level(900), kToneLevel / 2, 0.01);

    DestroyImmediate(shot);
    EXPECT_LT(mix.Level(900), kSilence);
    source->Owner().SetActive(false);
    EXPECT_LT(mix.Level(500), kSilence);
}

TEST_F(Audio, PlacedSoundFadesWithDistanceAndComesFromItsSide) {
    Transform& head = SceneObject::Create()->AddComponent<AudioListener>()->GetTransform();
    // The listener stands away from the origin, so a distance measured from the origin would give
    // wrong levels.
    head.SetPosition({100, 0, 0});
    source->SetSpatialBlend(1);
    source->SetLooping(true);
    source->rolloff = AudioRolloff::Linear;
    source->minDistance = 2;
    source->maxDistance = 10;
    Play(Tone(500, 1));
    const auto heardAt = [&](Vector3 offset) {
        source->GetTransform().SetPosition(head.Position() + offset);
        return mix.Record();
    };

    const float near = heardAt({0, 0, 2}).Level(500);
    EXPECT_GT(near, kToneLevel / 2);
    // Linear rolloff between 2 and 10: at 6 the level is (10 - 6) / (10 - 2) = 1/2 of the nearest
    // one.
    EXPECT_NEAR(heardAt({0, 0, 6}).Level(500), near / 2, 0.01);
    EXPECT_LT(heardAt({0, 0, 11}).Level(500), kSilence);
    source->rolloff = AudioRolloff::Logarithmic;
    // Logarithmic rolloff goes by minDistance over distance: 2 / 8 = 1/4.
    EXPECT_NEAR(heardAt({0, 0, 8}).Level(500), near / 4, 0.01);

    const MixMeter::Recording right = heardAt({2, 0, 0});
    EXPECT_GT(right.RightLevel(500), 4 * right.LeftLevel(500));
    // The sound stays where it is, but the listener now faces the other way, so the right side
    // becomes the left.
    head.SetEulerAngles({0, 180, 0});
    const MixMeter::Recording turned = mix.Record();
    EXPECT_GT(turned.LeftLevel(500), 4 * turned.RightLevel(500));
}

TEST_F(Audio, SoundAtAPointLeavesNoObjectBehind) {
    AudioSource::PlayAtPoint(New<AudioClip>(Tone(500, 0.3f, 1)), {0, 0, 1});
    EXPECT_GT(mix.Level(500), kToneLevel / 3);
    RunSeconds(0.3f);
    EXPECT_FALSE(SceneObject::Find("One shot audio"));
}

TEST_F(Audio, OutputSamplesFollowWhatIsPlaying) {
    const auto peak = [&] {
        // The 9 lies far above any real sample, so an element left unwritten would show up as the
        // peak.
        std::vector<float> samples(1024, 9);
        source->GetOutputSamples(samples, 1);
        return *std::max_element(samples.begin(), samples.end());
    };
    source->SetVolume(0.5f);
    Play(Tones({500, 0}, 0.5f));
    RunSeconds(0.25f);
    EXPECT_NEAR(peak(), kToneLevel / 2, 0.01);
    // About 0.75 seconds in, the clip is still playing, but in its silent second half.
    RunSeconds(0.5f);
    EXPECT_EQ(peak(), 0);
}

using AudioWithoutMeter = EngineTest;

TEST_F(AudioWithoutMeter, ClipsEndWhetherOrNotThereIsASoundCard) {
    const auto source = SceneObject::Create()->AddComponent<AudioSource>();
    source->PlayOneShot(New<AudioClip>(Tone(0, 0.3f)));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(RunUntil([&] { return !source->IsPlaying(); }));
}

TEST_F(AudioWithoutMeter, LookingForASoundCardPrintsNoDriverErrors) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(AudioOutput::Open());
    // A machine may lack a microphone, so an error here is ignored. Only what reaches stderr
    // counts.
    ErrorOf([] { Microphone::Open(); });
    EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("cannot find card")));
}

}  // namespace
