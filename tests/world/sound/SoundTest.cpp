/*
 * Plays tones through the sound controller and measures their level in the mix, to check volumes,
 * fades, pauses, lowered music, loops and a timed programme. One group of tests takes its clips
 * from local assets; the other serves clips and an XML table of their start times from a test
 * server. Listening runs the clock too: a level taken over one second lets that second pass, and
 * the times in the tests count it in.
 */
#include <algorithm>

#include "engine/frame/DateText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "streaming/TestAssets.h"
#include "support/MixMeter.h"
#include "support/TestServer.h"
#include "world/WorldTest.h"
#include "world/sound/SoundController.h"
#include "world/sound/ZRBoomDataManager.h"

namespace {

// Each clip is known by its tone.
constexpr float kWaltz = 400, kMarch = 600, kClick = 800, kA = 1000, kB = 1200, kC = 1400;
/// At the volume that a new user starts with.
constexpr float kUsual = kToneLevel / 2;

class SoundTest : public WorldTest {
protected:
    // Downloads are sent to the test server; this has to be set before a controller starts.
    SoundTest() { Application::SetSetting("objectStorage", server.Url()); }

    void StartController() {
        AddSoundController();
        // The controller gets a frame to start before it is used. A test may destroy it and start
        // another, so `sound` is read anew each time.
        RunFrames(1);
        sound = SoundController::instance;
    }

    /// The tones that are heard one after the other, until there are that many.
    std::vector<float> Succession(const std::vector<float>& tones, std::size_t count) {
        std::vector<float> heard;
        EXPECT_TRUE(RunUntil([&] {
            const MixMeter::Recording latest = mix.Latest(0.02f);
            const float loudest = std::ranges::max(tones, {}, [&](float tone) { return latest.Level(tone); });
            // A tone below 80% of the usual level does not count, which skips gaps and the moment
            // when two clips share the 0.02 seconds. A tone that follows itself is counted once.
            if (latest.Level(loudest) > kUsual * 0.8f && (heard.empty() || heard.back() != loudest))
                heard.push_back(loudest);
            return heard.size() == count;
        }));
        return heard;
    }

    MixMeter mix;
    TestServer server;
    Ref<SoundController> sound;
};

class Sound : public SoundTest {
protected:
    Sound() {
        ProvideAssets(folder, {{"Sounds/waltz.wav", SoundFile(Tone(kWaltz, 6))},
                               {"Sounds/march.wav", SoundFile(Tone(kMarch, 6))},
                               {"Sounds/click.wav", SoundFile(Tone(kClick, 0.5f))},
                               {"Sounds/a.wav", SoundFile(Tone(kA, 0.2f))},
                               {"Sounds/b.wav", SoundFile(Tone(kB, 0.2f))},
                               {"Sounds/c.wav", SoundFile(Tone(kC, 0.2f))}});
        StartController();
    }

    void PlayWaltz() {
        sound->PlayMusic("waltz.wav");
        ASSERT_TRUE(mix.RunUntilHeard(kWaltz));
    }
};

TEST_F(Sound, VolumesAndSwitchesAreHeardAndOutliveTheController) {
    PlayWaltz();
    EXPECT_NEAR(mix.Level(kWaltz), kUsual, 0.005);
    sound->SetMusicVolume(0.25f);
    EXPECT_NEAR(mix.Level(kWaltz), kToneLevel / 4, 0.005);
    EXPECT_FALSE(Preferences::HasKey("musiceffect") || Preferences::HasKey("SoundVolume"));
    sound->SetMusicOn(false);
    sound->SetSoundVolume(0.8f);

    DestroyImmediate(sound->Owner());
    StartController();
    sound->PlayMusic("waltz.wav");
    Lua("V.SoundController.instance:PlaySound('click.wav', 1, 0, 1, nil)");
    ASSERT_TRUE(mix.RunUntilHeard(kClick));
    // The sound setting counts twice in the level: 0.8 * 0.8 = 0.64.
    EXPECT_NEAR(mix.Level(kClick), kToneLevel * 0.8f * 0.8f, 0.005);
    sound->SetSoundEffectOn(false);
    EXPECT_LT(mix.Level(kClick), kSilence);
    // The music must be running, or its silence would say nothing about the switch that was stored
    // as off.
    ASSERT_TRUE(RunUntil([&] { return sound->musicAudioSource->IsPlaying(); }));
    EXPECT_LT(mix.Level(kWaltz), kSilence);
    sound->SetMusicOn(true);
    // The quarter was set on the first controller, so the second has it from what was stored.
    EXPECT_NEAR(mix.Level(kWaltz), kToneLevel / 4, 0.005);
}

TEST_F(Sound, NewMusicFadesTheOldOutAndAnOvertakenOneNeverStarts) {
    sound->PlaySound("march.wav", 1, 0, 1);  // So that it is loaded.
    ASSERT_TRUE(mix.RunUntilHeard(kMarch));
    sound->soundAudioSource->Stop();
    PlayWaltz();

    sound->PlayMusic("march.wav");
    RunSeconds(0.25f);
    EXPECT_NEAR(mix.Level(kWaltz), kUsual * 0.47f, 0.015);
    RunSeconds(0.9f);
    // After 1.15 seconds the old music is gone while the new one is still rising: the two fades
    // follow one another.
    const MixMeter::Recording rising = mix.Record();
    EXPECT_LT(rising.Level(kWaltz), kSilence);
    EXPECT_NEAR(rising.Level(kMarch), kUsual * 0.55f, 0.02);
    RunSeconds(1);

    sound->PlayMusic("waltz.wav");
    RunSeconds(0.5f);
    // The waltz is overtaken while the march is still fading out. Listening for 2.6 seconds would
    // also catch a start that was merely late.
    sound->PlayMusic("march.wav");
    EXPECT_LT(mix.Level(kWaltz, 2.6f), kSilence / 10);
    EXPECT_NEAR(mix.Level(kMarch), kUsual, 0.005);
}

TEST_F(Sound, PausedMusicGoesOnWhereItWasUnlessItIsResumedDuringTheFade) {
    PlayWaltz();
    for (const float delay : {0.0f, 0.5f}) {
        sound->PauseMusic();
        RunSeconds(delay);
        sound->ResumeMusic();
        RunSeconds(1.1f);
        EXPECT_NEAR(mix.Level(kWaltz), kUsual, 0.005) << delay;
    }
    sound->PauseMusic();
    RunSeconds(1.1f);
    const float pausedAt = sound->musicAudioSource->PlayTime();
    EXPECT_LT(mix.Level(kWaltz, 1), kSilence);
    sound->ResumeMusic();
    RunSeconds(1);
    // The second spent listening to the pause does not count: the position is one second past the
    // pause, not two.
    EXPECT_NEAR(sound->musicAudioSource->PlayTime(), pausedAt + 1, 0.05);
    EXPECT_NEAR(mix.Level(kWaltz), kUsual, 0.005);
}

TEST_F(Sound, ADelayedSoundLowersTheMusicForItsLengthEvenAcrossAFade) {
    PlayWaltz();
    // Pitch 2 makes the 800 Hz tone sound at 1600 and shortens its half second to a quarter. The
    // sound waits 1 second and lowers the music to 0.3.
    const SoundData click("", 2, 1, 0.3f, New<AudioClip>(Tone(kClick, 0.5f)));
    sound->PlaySound(click);
    EXPECT_LT(mix.Level(2 * kClick, 0.9f), kSilence);
    // The 0.9 seconds of silence and these 0.1 make up the delay.
    RunSeconds(0.1f);
    const MixMeter::Recording ducked = mix.Record();
    EXPECT_NEAR(ducked.Level(2 * kClick), kUsual / 2, 0.005);
    EXPECT_NEAR(ducked.Level(kWaltz), kUsual * 0.3f, 0.005);

    // A fade from zero now runs across the end of the sound. Both act on the volume, and the music
    // must come out at its full level, not at 0.3 of it.
    sound->musicAudioSource->SetVolume(0);
    sound->ResumeMusic();
    RunSeconds(1.1f);
    EXPECT_NEAR(mix.Level(kWaltz), kUsual, 0.005);
}

TEST_F(Sound, TheLoopListPlaysInTurnPastAMissingClip) {
    for (const char* path : {"a.wav", "b.wav", "missing.wav", "c.wav"}) sound->AddLoopSound(path);
    sound->StartLoopSound();
    // The missing clip lies between b and c and is passed over; five tones lead past it once,
    // which fits the single line in the log.
    EXPECT_THAT(Succession({kA, kB, kC}, 5), ElementsAre(kA, kB, kC, kA, kB));
    EXPECT_THAT(log.lines, Contains(HasSubstr("load music audio clip failed! path:missing.wav")).Times(1));

    sound->PlaySoundForCallback("waltz.wav", nullptr);
    // The clip may still be loading when the loop is stopped. Once it is heard as music it has
    // surely loaded, and it must not have started the loop source.
    sound->StopLoopSound();
    sound->PlayMusic("waltz.wav");
    ASSERT_TRUE(mix.RunUntilHeard(kWaltz));
    EXPECT_FALSE(sound->loopAudioSource->IsPlaying());
}

TEST_F(Sound, ClipsAreGivenBackWithTheSceneAndCanBeLoadedAgain) {
    PlayWaltz();
    // This reference does not keep the clip alive: it turns empty when the clip is destroyed, and
    // the wait below looks for that.
    const Ref<AudioClip> clip = sound->musicAudioSource->Clip();
    Scenes::Load(*ReadScene(Json::Parse(R"({"name": "Venue"})")));
    EXPECT_TRUE(RunUntil([&] {
        Tessel::ResourceManager::CleanMemory(true);
        return !clip;
    }));
    EXPECT_LT(mix.Level(kWaltz), kSilence);
    PlayWaltz();
}

TEST_F(Sound, PlacedSourcesFollowTheSettingsWhileTheyAreEnabled) {
    const auto fountain = Spawn(R"({"name": "Fountain", "position": [0, 0, 6], "components": [
        {"type": "AudioSourceSupport", "SoundType": "Loop", "StartClip": {"ClipName": "a.wav"}}]})");
    ASSERT_TRUE(mix.RunUntilHeard(kA));
    const float halfway = mix.Level(kA, 0.5f);
    sound->SetSoundVolume(1);
    fountain->GetTransform().SetPosition({0, 0, 1});
    // Both changes reach a source that is already playing: full volume instead of half and
    // distance 1 instead of 6 together make it four times as loud.
    EXPECT_NEAR(mix.Level(kA), 4 * halfway, 0.01);
    sound->SetSoundEffectOn(false);
    EXPECT_LT(mix.Level(kA), kSilence);
    sound->PlayDialog(fountain->GetComponent<AudioSource>(), "a.wav", 1, 0, 1);
    EXPECT_FALSE(fountain->GetComponent<AudioSource>()->IsPlaying());

    Spawn(R"({"name": "Mute", "components": [{"type": "AudioSourceSupport"}]})");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("is not set 3DSound Name!")));
}

TEST_F(Sound, APlayerSoundsWhenShownAndHidden) {
    const auto door = Spawn(R"({"components": [
        {"type": "SoundPlayer", "StartClip": {"ClipName": "a.wav"}, "EndClip": {"ClipName": "b.wav"}}]})");
    EXPECT_TRUE(mix.RunUntilHeard(kA));
    // The end clip has to be heard although its object is inactive by then.
    door->SetActive(false);
    EXPECT_TRUE(mix.RunUntilHeard(kB));
}

TEST_F(Sound, FestivalMusicReplacesTheMusicUnlessItsDownloadFails) {
    PlayWaltz();
    sound->StartPlayNewYearMusic("missing.mp3");
    ASSERT_TRUE(RunUntil([&] { return testing::Matches(Contains(HasSubstr("音频加载失败")))(log.lines); }));
    EXPECT_NEAR(mix.Level(kWaltz), kUsual, 0.005);
    // The name has a space and letters outside ASCII, which must reach the server intact.
    server.Serve("/webresource/Sounds/ChunJieMusic/新年 好.mp3", SoundFile(Tone(kA, 1), ".mp3"));
    sound->StartPlayNewYearMusic("新年 好.mp3");
    ASSERT_TRUE(mix.RunUntilHeard(kA));
    EXPECT_LT(mix.Level(kWaltz), kSilence);
}

/// Three clips of two seconds, each second with a tone of its own, from 10:00:00.
class Programme : public SoundTest {
protected:
    static constexpr char kConfiguration[] = "/webresource/Localization/TwoYearMusicConfig.xml";

    Programme() {
        // ID 2 comes twice and the later entry holds, x is not a number and is left out, and 3 has
        // a backslash that is dropped and a date in another form. Three entries remain, which
        // start at 0, 2 and 4 seconds.
        server.Serve(kConfiguration, R"(<Dictionaries><Dictionary>
            <String ID="1" ClipName="1.wav" StartTime="2023/05/10 10:00:00"/>
            <String ID="2" ClipName="replaced.wav" StartTime="2023/05/10 11:00:00"/>
            <String ID="3" ClipName="3\.wav" StartTime="2023-5-10 10:00:04"/>
            <String ID="x" ClipName="skipped.wav" StartTime=""/>
            <String ID="2" ClipName="2.wav" StartTime="2023/05/10 10:00:02"/></Dictionary></Dictionaries>)");
        for (int id = 1; id <= 3; ++id) ServeClip(id);
        StartController();
    }

    static std::string ClipPath(int id) { return Format("/webresource/Sounds/TwoYearMusic/{0}.wav", id); }
    // Clip 2 takes tones[2] and tones[3], which are 800 and 1000.
    void ServeClip(int id) { server.Serve(ClipPath(id), SoundFile(Tones({tones[2 * id - 2], tones[2 * id - 1]}, 1))); }
    void JoinAt(double second) {
        sound->SetAduioIdFromCurrentTime(static_cast<double>(ParseDateTime("2023/05/10 10:00")->ToUnixSeconds()) +
                                         second);
    }

    const std::vector<float> tones = {400, 600, 800, 1000, 1200, 1400};
};

TEST_F(Programme, JoinsAtTheRightSecondAndPlaysOnToTheEnd) {
    // 3.25 falls into clip 2, which starts at 2, so playing begins 1.25 seconds in, at its second
    // tone. Clip 1 is over by then and is not fetched.
    JoinAt(3.25);
    ASSERT_TRUE(mix.RunUntilHeard(1000));
    EXPECT_NEAR(sound->musicAudioSource->PlayTime(), 1.25, 0.05);
    EXPECT_THAT(Succession(tones, 3), ElementsAre(1000, 1200, 1400));
    RunSeconds(1.1f);
    EXPECT_THAT(sound->eventClipDic, IsEmpty());
    EXPECT_THAT(server.Paths(), ElementsAre(kConfiguration, ClipPath(2), ClipPath(3)));
}

TEST_F(Programme, JoiningAgainNeitherSkipsNorRepeatsAClip) {
    JoinAt(1);
    ASSERT_TRUE(mix.RunUntilHeard(600));
    // Goes back to the start when clip 2 may already be on its way; it must still play in its turn
    // and be fetched once.
    JoinAt(0);
    ASSERT_TRUE(mix.RunUntilHeard(400));
    EXPECT_THAT(Succession(tones, 6), testing::ElementsAreArray(tones));
    EXPECT_THAT(server.Requests(ClipPath(2)), SizeIs(1));
}

TEST_F(Programme, NothingPlaysBeforeTheFirstStartOrAfterTheLast) {
    // The last start is at 4, so 5 comes after it, although clip 3 would run until 6.
    JoinAt(5);
    ASSERT_TRUE(RunUntil([&] { return !sound->allTimeSpansDic.empty(); }));
    JoinAt(-1);
    ASSERT_TRUE(RunUntil([&] { return !log.errors.empty(); }));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("配置的音乐开始时间")));
    EXPECT_EQ(sound->currentloadId, 0);
}

TEST_F(Programme, AFailedClipIsRetriedUntilTheProgrammeIsStopped) {
    // The body breaks off, so clip 2 fails at first. Once it is served whole a retry gets it, with
    // no new call from the test.
    server.On(ClipPath(2), {.body = "half a clip", .fault = TestServer::Fault::Truncate});
    server.On(ClipPath(3), {.status = 503});
    sound->StartPlayActivityAudioClip(2);
    ASSERT_TRUE(RunUntil([&] { return sound->isNetWorkError; }));
    ServeClip(2);
    EXPECT_THAT(Succession(tones, 1), ElementsAre(800));

    ASSERT_TRUE(RunUntil([&] { return sound->isNetWorkError; }));
    sound->StopActivityClip();
    // The list is emptied after the stop, so a request found later could only come from a retry
    // that went on.
    server.ForgetRequests();
    RunSeconds(0.1f);
    EXPECT_FALSE(sound->musicAudioSource->IsPlaying());
    RunSeconds(4);
    EXPECT_THAT(server.Paths(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Programme, AStopAlsoEndsAStartThatWaitsForTheConfiguration) {
    sound->StartPlayActivityAudioClip(1);
    sound->StopActivityClip();
    // Once the table has been read, a start that was still waiting would go on; the id of 0 shows
    // that it did not.
    ASSERT_TRUE(RunUntil(
        [] { return Common::Activity::ZRBoomDataManager::Instance().GetSerializeActivityXml().dics.size() == 3; }));
    EXPECT_EQ(sound->currentloadId, 0);
}

TEST_F(Programme, AFaultyConfigurationKeepsWhatCameBeforeTheFault) {
    // 30 February does not exist, so reading ends at entry 2. Entry 4 is well formed but comes
    // after the fault and is lost too.
    server.Serve(kConfiguration, R"(<Dictionaries><Dictionary>
        <String ID="1" ClipName="1.wav" StartTime="2023/05/10 10:00:00"/>
        <String ID="2" ClipName="2.wav" StartTime="2023/02/30 10:00:00"/>
        <String ID="3" ClipName="3.wav"/>
        <String ID="4" ClipName="4.wav" StartTime="2023/05/10 10:00:06"/></Dictionary></Dictionaries>)");
    sound->StartPlayActivityAudioClip(1);
    EXPECT_TRUE(mix.RunUntilHeard(400));
    EXPECT_THAT(sound->allTimeSpansDic, ElementsAre(testing::Key(1)));
}

TEST_F(Programme, TheToolWritesWhenEachClipEnds) {
    Spawn(R"({"components": [{"type": "InputSoundDataConfig", "clipCount": 3}]})");
    const std::string path = Application::persistentDataPath + "/AudioTimeSpans.txt";
    ASSERT_TRUE(RunUntil([&] { return Files::Exists(path); }));
    // Each line is the start of a clip plus its length of 2 seconds, so the first ends at 10:00:02
    // and the last at 10:00:04 + 2 = 10:00:06.
    EXPECT_EQ(Files::ReadText(path), "2023/05/10 10:00:02\n2023/05/10 10:00:04\n2023/05/10 10:00:06\n");
}

}  // namespace
