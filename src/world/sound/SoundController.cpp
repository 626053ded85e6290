/*
 * Runs three audio channels and applies the user's volumes and switches to them and to registered
 * outside sources. Music loads, waits for the old music to fade out, then SwitchMusic starts it
 * and fades it in. Sounds pass from Request, with or without a delay, through LoadAndPlay to Play,
 * which may also lower the music for a while. OnFrame ends that lowering and drives the loop
 * channel by calling its callback once the channel is silent. Assets load through resLoader, which
 * OnStart sets last, so a load requested earlier is dropped.
 */
#include "world/sound/SoundController.h"

#include "core/logging/Logger.h"
#include "core/settings/GlobalSetting.h"
#include "core/utility/Yielders.h"
#include "engine/audio/AudioDownload.h"
#include "engine/base/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "streaming/resources/ResLoad.h"
#include "streaming/resources/ResourceManager.h"
#include "world/sound/SoundUrl.h"

namespace {

constexpr float kDefaultVolume = 0.5f;

}  // namespace

void SoundController::OnStart() {
    Owner().KeepAcrossLoads();
    instance = this;
    for (Ref<AudioSource>* channel : {&musicAudioSource, &soundAudioSource, &loopAudioSource}) {
        // Channels assigned beforehand are kept. They must exist before ReadSettings, which writes
        // volumes and mutes to them.
        if (!*channel) *channel = Owner().AddComponent<AudioSource>();
    }
    ReadSettings();
    // Music may already be playing on an assigned source, and then counts as wanted.
    isPlayingMusic = musicAudioSource->IsPlaying();
    soundAudioSource->SetLooping(false);
    // OnFrame recognizes the end of a clip by the channel falling silent, which a looping source
    // would not do.
    loopAudioSource->SetLooping(false);

    resLoader = Tessel::ResLoadEx::GetResLoad(this);
    // Clips loaded for one scene are released when a scene unloads, although the controller itself
    // lives on.
    sceneUnloaded_ = Scenes::OnUnloaded.Subscribe([this](const std::string&) {
        if (resLoader) resLoader->ReleaseAll();
    });
}

void SoundController::OnDestroy() {
    sceneUnloaded_.Cancel();
    // The member is emptied before the release, so a load callback that still arrives finds no
    // loader and returns.
    if (const Ref<Tessel::ResLoad> context = std::exchange(resLoader, nullptr)) context->ReleaseAll();
    eventClipDic.clear();
}

void SoundController::OnFrame() {
    // The factor goes back to 1 once the last lowering sound has run its time. The clock is
    // unscaled, so a changed game speed does not stretch the wait.
    if (musicWeakFactor != 1 && Time::PreciseUnscaledNow() > weakSoundEndTime) {
        musicWeakFactor = 1;
        ApplyMusicVolume();
    }
    // This runs in every silent frame while a callback is set. PlayOnLoopChannel clears the
    // callback first, so a clip that is still loading is not requested again.
    if (playCallback && !loopAudioSource->IsPlaying()) playCallback();
}

// Settings.

void SoundController::ReadSettings() {
    // The setter also stores the value, so a first run writes the default music volume to the
    // preferences. The sound volume below is only read.
    SetMusicVolume(Preferences::GetFloat(musickey, kDefaultVolume));
    soundVolume = Preferences::GetFloat(soundkey, kDefaultVolume);
    ApplySoundVolume();
    // With no stored key the switch is on; otherwise the global setting decides.
    soundOn = !Preferences::HasKey(soundOnKey) || GlobalSetting::isSoundEffectOn();
    SetAllSoundSourceMute(!soundOn);
    musicOn = !Preferences::HasKey(musicOnKey) || GlobalSetting::isMusicOn();
    ApplyMusicSwitch();
}

void SoundController::SetMusicVolume(float value) {
    musicVolume = value;
    ApplyMusicVolume();
    Preferences::SetFloat(musickey, value);
}

void SoundController::SetSoundVolume(float value) {
    soundVolume = value;
    ApplySoundVolume();
    Preferences::SetFloat(soundkey, value);
}

void SoundController::SetMusicOn(bool isOn) {
    musicOn = isOn;
    ApplyMusicSwitch();
    GlobalSetting::SetMusicOn(isOn);
}

void SoundController::SetSoundEffectOn(bool isOn) {
    soundOn = isOn;
    SetAllSoundSourceMute(!isOn);
    GlobalSetting::SetSoundEffectOn(isOn);
}

void SoundController::ApplyMusicVolume() {
    // Both music and the loop channel follow the music volume, including its temporary lowering.
    // With a volume of 0.5 and a factor of 0.4 they play at 0.2.
    musicAudioSource->SetVolume(CurMusicVolume());
    loopAudioSource->SetVolume(CurMusicVolume());
}

void SoundController::ApplyMusicSwitch() {
    musicAudioSource->SetMuted(!musicOn);
    loopAudioSource->SetMuted(!musicOn);
}

void SoundController::ApplySoundVolume() {
    soundAudioSource->SetVolume(soundVolume);
    ChangeAllSoundSourceVolume(soundVolume);
}

void SoundController::SetOutAudioSourceVolume(AudioSource& source) const {
    source.SetVolume(soundVolume);
    source.SetMuted(!soundOn);
}

void SoundController::ChangeAllSoundSourceVolume(float volume) {
    for (const auto& [id, source] : audioSourceDic) {
        // A registered handle can be empty and is then skipped.
        if (source) source->SetVolume(volume);
    }
}

void SoundController::SetAllSoundSourceMute(bool isMute) {
    soundAudioSource->SetMuted(isMute);
    for (const auto& [id, source] : audioSourceDic) {
        if (source) source->SetMuted(isMute);
    }
}

// Loading.

bool SoundController::CanLoad() const {
    return Tessel::ResourceManager::isInited && resLoader;
}

void SoundController::LoadClip(const std::string& path, std::function<void(const Ref<AudioClip>&)> use) {
    if (!CanLoad()) return;
    const auto arrive = [this, path, use = std::move(use)](int, const Ref<Object>& asset) {
        if (!resLoader) return;  // The controller is being destroyed, which cancelled the load.
        const Ref<AudioClip> clip = Cast<AudioClip>(asset);
        // A failed load is logged, yet `use` still runs with an empty handle, so that the loop
        // channel can move on. Callers have to check the clip.
        if (!clip) Logger::Log("load music audio clip failed! path:" + path);
        use(clip);
    };
    resLoader->LoadAssetAsync(path, TypeOf<AudioClip>(), Tessel::AsyncPriority::Async, {this, arrive});
}

// Music.

void SoundController::PlayMusic(std::string path) {
    // The state changes only when the clip has arrived, so a failed load leaves the present music
    // and its name as they were.
    LoadClip(path, [this, path](const Ref<AudioClip>& clip) {
        if (!clip) return;
        isPlayingMusic = true;
        currentMusic = path;
        if (musicAudioSource->IsPlaying()) {
            FadeOut([this, clip] { SwitchMusic(clip); });
        } else {
            SwitchMusic(clip);
        }
    });
}

void SoundController::PauseMusic() {
    isPlayingMusic = false;
    if (!musicAudioSource->IsPlaying()) return;
    FadeOut([this] {
        // ResumeMusic or new music may have set the flag again during the fade, and then the pause
        // is dropped.
        if (!isPlayingMusic) musicAudioSource->Pause();
    });
}

void SoundController::ResumeMusic() {
    isPlayingMusic = true;
    // After a pause the source has to be started again. If the fade-out is still running, the
    // source plays on and only the volume turns round.
    if (!musicAudioSource->IsPlaying()) musicAudioSource->Play();
    FadeIn();
}

void SoundController::StartPlayNewYearMusic(const std::string& clipName) {
    StartSequence(PlayFestivalMusic(SoundUrl("ChunJieMusic", clipName)));
}

// The address is taken by value because the sequence outlives the call that started it.
Sequence SoundController::PlayFestivalMusic(std::string url) {
    AudioDownload download;
    co_await download.Fetch(url);
    if (download.clip) {
        StartMusic(download.clip);
    } else {
        Log::Info("音频加载失败  webRequest.error" + download.error);
    }
}

void SoundController::StartMusic(const Ref<AudioClip>& clip) {
    isPlayingMusic = true;
    // Here the name is the clip's own, while PlayMusic stores an asset path. SwitchMusic therefore
    // tests whether the clip's name is part of currentMusic, which fits both.
    currentMusic = clip->Name();
    SwitchMusic(clip);
}

void SoundController::SwitchMusic(const Ref<AudioClip>& clip) {
    // Other music may have been asked for during the fade, or the clip released with its scene.
    if (!clip || !HasPart(currentMusic, clip->Name())) return;
    musicAudioSource->SetClip(clip);
    musicAudioSource->Play();
    FadeIn();
}

void SoundController::FadeIn() {
    FadeTo(1, FadeInTime);
}

void SoundController::FadeOut(std::function<void()> then) {
    FadeTo(0, FadeOutTime);
    // The timer is separate from the tween: killing the fade does not cancel `then`. That is why
    // the actions passed in check for themselves whether they are still wanted.
    RunAfter(static_cast<float>(FadeOutTime), std::move(then));
}

void SoundController::FadeTo(float share, int seconds) {
    // Two fades would both write the volume, so the old one ends first, even if the volume is
    // already at its target and no new fade follows.
    if (fade_) fade_->Kill();
    const Ref<AudioSource> music = musicAudioSource;
    if (music->Volume() == share * CurMusicVolume()) return;
    const auto begin = [this, music, share]() -> Tweens::Step {
        return [this, music, share, start = music->Volume()](float progress) {
            // The target is computed anew at every step, so a volume change or a lowering during
            // the fade is followed. Fading out from 0.5, the volume is 0.25 halfway.
            music->SetVolume(std::lerp(start, share * CurMusicVolume(), progress));
        };
    };
    fade_ = Tweens::Custom(*this, begin, static_cast<float>(seconds));
}

// Sounds.

void SoundController::PlaySound(std::string path, float soundSpeed, float delayTime, float weakMusicFactor,
                                const Ref<AudioClip>& clip) {
    PlaySound(SoundData(std::move(path), soundSpeed, delayTime, weakMusicFactor, clip));
}

void SoundController::PlaySound(const SoundData& data) {
    Request(soundAudioSource, data, PlayForm::OneShot);
}

void SoundController::PlayDialog(const Ref<AudioSource>& audioSource, std::string path, float soundSpeed,
                                 float delayTime, float weakMusicFactor) {
    if (!audioSource || path.empty()) return;
    // The old dialog is silenced before the switch is checked, so a new request stops it even when
    // sounds are off.
    audioSource->Stop();
    if (!soundOn) return;
    // The source need not be registered with the controller, so it gets the volume here.
    audioSource->SetVolume(soundVolume);
    Request(audioSource, SoundData(std::move(path), soundSpeed, delayTime, weakMusicFactor), PlayForm::OneShot);
}

void SoundController::PlaySoundByOutAudioSource(const Ref<AudioSource>& source, const SoundData& data) {
    Request(source, SoundData(data.ClipName, data.Speed, data.DelayTime, data.WeakMusicFactor), PlayForm::AsClip);
}

void SoundController::PlaySoundAtPosition(const SoundData& data, Vector3 position) {
    LoadClip(data.ClipName, [position](const Ref<AudioClip>& clip) { AudioSource::PlayAtPoint(clip, position); });
}

void SoundController::Request(const Ref<AudioSource>& source, const SoundData& sound, PlayForm form) {
    // A delay of zero or less loads the sound at once.
    if (sound.DelayTime > 0) {
        StartSequence(RequestAfterDelay(source, sound, form));
    } else {
        LoadAndPlay(source, sound, form);
    }
}

// The source and the sound are copied into the sequence, because the caller's references may be
// gone when the wait ends.
Sequence SoundController::RequestAfterDelay(Ref<AudioSource> source, SoundData sound, PlayForm form) {
    co_await Yielders::GetWaitForSeconds(sound.DelayTime);
    LoadAndPlay(source, sound, form);
}

void SoundController::LoadAndPlay(const Ref<AudioSource>& source, const SoundData& sound, PlayForm form) {
    // A clip supplied with the sound needs no loading and plays at once, even while CanLoad is
    // false.
    if (sound.SyncClip) return Play(source, sound, sound.SyncClip, form);
    LoadClip(sound.ClipName, [this, source, sound, form](const Ref<AudioClip>& clip) {
        if (clip) Play(source, sound, clip, form);
    });
}

void SoundController::Play(const Ref<AudioSource>& source, const SoundData& sound, const Ref<AudioClip>& clip,
                           PlayForm form) {
    if (sound.WeakMusicFactor != 1) {
        // The latest lowering sound replaces both the end time and the factor of an earlier one. A
        // clip of 0.05 seconds still lowers the music for 0.1; a sound with factor 1 leaves a
        // running lowering alone.
        weakSoundEndTime = Time::PreciseUnscaledNow() + std::max(clip->Length(), MIN_LENGTH);
        musicWeakFactor = sound.WeakMusicFactor;
        ApplyMusicVolume();
    }
    // The source may have gone during the delay or the load. The music has been lowered by then
    // all the same.
    if (!source) return;
    source->SetPitch(sound.Speed);
    if (form == PlayForm::OneShot) return source->PlayOneShot(clip, soundVolume);
    source->SetClip(clip);
    // The object may have been disabled while the clip loaded. It then keeps the clip but does not
    // start it.
    if (source->IsActiveAndEnabled()) source->Play();
}

// The loop channel.

void SoundController::StartLoopSound() {
    PlayLoopEntry(0);
}

void SoundController::StopLoopSound() {
    loopList.clear();
    // A clip that is still loading now carries an outdated number and is dropped when it arrives.
    ++loopRequest_;
    playCallback = nullptr;
    loopAudioSource->Stop();
    loopAudioSource->SetClip(nullptr);
}

void SoundController::PlaySoundForCallback(const std::string& path, Action callback) {
    // The present callback is handed over for the case of failure: if the clip does not load, a
    // running list carries on where it was.
    PlayOnLoopChannel(path, std::move(callback), playCallback);
}

void SoundController::PlayLoopEntry(std::size_t index) {
    // This also keeps the modulo below from dividing by zero.
    if (loopList.empty()) return;
    // The list wraps round: after index 2 of three entries comes 3, which becomes 0. A single
    // entry repeats.
    loopIndex = index % loopList.size();
    const Action next(this, [this] { PlayLoopEntry(loopIndex + 1); });
    // The same step follows success and failure, so an entry that cannot be loaded is skipped and
    // the list goes on.
    PlayOnLoopChannel(std::string(loopList[loopIndex]), next, next);
}

void SoundController::PlayOnLoopChannel(const std::string& path, Action afterClip, Action afterFailure) {
    if (!CanLoad()) return;
    playCallback = nullptr;
    // Each request takes the next number. If request 5 arrives after request 6 was made, it no
    // longer matches and changes nothing.
    LoadClip(path, [this, afterClip, afterFailure, request = ++loopRequest_](const Ref<AudioClip>& clip) {
        if (request != loopRequest_) return;
        // After a failure the callback is set without a new clip, and OnFrame runs it as soon as
        // the channel is silent.
        playCallback = clip ? afterClip : afterFailure;
        if (!clip) return;
        loopAudioSource->SetClip(clip);
        loopAudioSource->Play();
    });
}
