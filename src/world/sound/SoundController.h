#pragma once

#include <map>

#include "engine/audio/AudioSource.h"
#include "world/sound/SoundData.h"

namespace Vessa {
class Tween;
}
namespace Tessel {
class ResLoad;
}

/// The module's one player of music and sounds, which keeps the user's volumes and switches. It has three channels:
/// music, 2D sounds, and a loop channel that plays a list of clips in turn. Clips are named by asset path and play when
/// they have loaded; one that fails to load is logged and not played.
class SoundController : public Component {
public:
    /// The shortest time that a sound lowers the music for, in seconds.
    static constexpr float MIN_LENGTH = 0.1f;

    /// Set when the controller starts. Using it while it is empty raises an `Error`.
    static inline Ref<SoundController> instance;

    // Keys of the preferences.
    static inline std::string musickey = "MusicVolume";
    static inline std::string soundkey = "SoundVolume";
    static inline std::string soundOnKey = "soundeffect";
    static inline std::string musicOnKey = "musiceffect";

    // The user's settings. Each setter applies its value and stores it.
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    void SetMusicOn(bool isOn);
    void SetSoundEffectOn(bool isOn);
    float GetMusicVolume() const { return musicVolume; }
    float GetSoundVolume() const { return soundVolume; }
    bool GetMusicOn() const { return musicOn; }
    bool GetSoundEffectOn() const { return soundOn; }
    /// The music volume as a sound has lowered it.
    float CurMusicVolume() const { return musicVolume * musicWeakFactor; }

    /// Fades out what plays, and fades in the new music.
    void PlayMusic(std::string path);
    void PauseMusic();
    void ResumeMusic();
    /// Downloads a festival clip and makes it the music.
    void StartPlayNewYearMusic(const std::string& clipName);

    /// A one-shot on the 2D channel. `clip`, if given, is played in place of `path`.
    void PlaySound(std::string path, float soundSpeed = 1, float delayTime = 0, float weakMusicFactor = 1,
                   const Ref<AudioClip>& clip = nullptr);
    void PlaySound(const SoundData& data);
    /// Stops `audioSource` and, unless sounds are switched off, plays a one-shot on it.
    void PlayDialog(const Ref<AudioSource>& audioSource, std::string path, float soundSpeed, float delayTime,
                    float weakMusicFactor);
    /// Makes `data.ClipName` the clip of a 3D source, and plays it.
    void PlaySoundByOutAudioSource(const Ref<AudioSource>& source, const SoundData& data);
    /// The user's sound volume and switch do not apply.
    void PlaySoundAtPosition(const SoundData& data, Vector3 position);

    /// The source follows the sound volume and switch from now on. An id that is in use keeps its source.
    void AddSourceListener(int id, const Ref<AudioSource>& source) { audioSourceDic.try_emplace(id, source); }
    void RemoveSourceListener(int id) { audioSourceDic.erase(id); }
    /// Gives one source the sound volume and switch, once.
    void SetOutAudioSourceVolume(AudioSource& source) const;
    /// Of the registered sources.
    void ChangeAllSoundSourceVolume(float volume);
    /// Of the registered sources and the 2D channel.
    void SetAllSoundSourceMute(bool isMute);

    void AddLoopSound(std::string path) { loopList.push_back(std::move(path)); }
    void StartLoopSound();
    /// Also empties the list.
    void StopLoopSound();
    /// Plays on the loop channel. Once that is silent `callback` runs in every frame, until another clip is asked of
    /// the channel or it is stopped.
    void PlaySoundForCallback(const std::string& path, Action callback);

    // The activity programme: downloaded clips with ids from 1 and fixed start times, played on the music channel.
    /// From the beginning of clip `id`. It also cancels the delayed sounds.
    void StartPlayActivityAudioClip(int id);
    /// Joins the clip that is playing at that time, in seconds since 1970 UTC.
    void SetAduioIdFromCurrentTime(double timeSpan);
    /// Forgets the programme. It also cancels the delayed sounds.
    void StopActivityClip();
    /// Schedules clip `id` for a local date and time; a text that is none is ignored.
    void AddTimeSpan(int id, std::string_view time);
    /// Downloads a scheduled clip, and plays it from `clipTime` if it is then the only one.
    void LoadAduioClipFromCDN(int id, float clipTime);
    /// Downloads the clip that was last asked for again: at once, or in three seconds.
    void LoadAduioClipFromCDNGoOn();
    void LoadAduioClipFromCDNWait();
    /// Destroys the clips before the current one; or all of them, and the schedule with them.
    void ClearPreviousClip(bool isAll);

    static void Describe(Type<SoundController>& type);

    Ref<AudioSource> musicAudioSource;
    Ref<AudioSource> soundAudioSource;
    Ref<AudioSource> loopAudioSource;
    /// In seconds.
    int FadeInTime = 1;
    int FadeOutTime = 1;

    /// Start times in seconds since 1970 UTC, by clip id.
    std::map<int, double> allTimeSpansDic;
    std::map<int, Ref<AudioClip>> eventClipDic;
    int currentloadId = 0;
    int currentPlayId = 0;
    bool isNetWorkError = false;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    enum class PlayForm { OneShot, AsClip };

    void OnFrame() override;

    void ReadSettings();
    void ApplyMusicVolume();
    void ApplyMusicSwitch();
    void ApplySoundVolume();
    bool CanLoad() const;
    /// `use` gets an empty handle after a failed load, and is not called while nothing can be loaded.
    void LoadClip(const std::string& path, std::function<void(const Ref<AudioClip>&)> use);

    void StartMusic(const Ref<AudioClip>& clip);
    void SwitchMusic(const Ref<AudioClip>& clip);
    void FadeIn();
    void FadeOut(std::function<void()> then);
    /// To that share of the music volume, which may change meanwhile. It takes over from a fade that is under way.
    void FadeTo(float share, int seconds);
    Sequence PlayFestivalMusic(std::string url);

    void Request(const Ref<AudioSource>& source, const SoundData& sound, PlayForm form);
    Sequence RequestAfterDelay(Ref<AudioSource> source, SoundData sound, PlayForm form);
    void LoadAndPlay(const Ref<AudioSource>& source, const SoundData& sound, PlayForm form);
    void Play(const Ref<AudioSource>& source, const SoundData& sound, const Ref<AudioClip>& clip, PlayForm form);

    void PlayLoopEntry(std::size_t index);
    /// While the clip loads the channel has no callback; afterwards it has the one or the other.
    void PlayOnLoopChannel(const std::string& path, Action afterClip, Action afterFailure);

    /// Fetches the schedule anew; `action` follows unless the programme is stopped meanwhile.
    void AfterSchedule(std::function<void()> action);
    void JoinProgramme(double time);
    Sequence DownloadActivityClip(int id);
    void PlayOrDownload(float offset);
    void PlayEventAudio(int id, float offset);
    Ref<AudioClip> Downloaded(int id) const;
    Sequence AwaitClipEnd(float seconds);
    void PlayNextAudio();

    float musicVolume = 1;
    float soundVolume = 1;
    bool musicOn = true;
    bool soundOn = true;
    std::string currentMusic;
    /// Music is wanted: a fade-out that ends meanwhile does not pause it.
    bool isPlayingMusic = false;
    float musicWeakFactor = 1;
    double weakSoundEndTime = 0;
    std::map<int, Ref<AudioSource>> audioSourceDic;
    Ref<Tessel::ResLoad> resLoader;
    Subscription sceneUnloaded_;
    Ref<Tween> fade_;

    std::vector<std::string> loopList;
    std::size_t loopIndex = 0;
    Action playCallback;
    /// Counts the requests to the loop channel, so that a clip can tell that it was overtaken while it loaded.
    int loopRequest_ = 0;

    // The programme has one download, one pending retry and one clip's end to wait for.
    Ref<SequenceRun> download_;
    Ref<SequenceRun> retry_;
    Ref<SequenceRun> clipEnd_;
    float downloadOffset_ = 0;
    int programmeStops_ = 0;
};
