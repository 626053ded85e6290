// What scripts and templates see of `SoundController`.
#include "engine/reflect/Type.h"
#include "world/sound/SoundController.h"

// Lists by string name the members that scripts and templates can reach. The string is the
// contract: a C++ member may be renamed freely, but a changed string breaks the scripts and
// templates that use it. The volumes and the on/off switches are read-only here, so scripts change
// them through the setters below.
void SoundController::Describe(Type<SoundController>& type) {
    using Self = SoundController;
    // The first six entries take the address of the member itself rather than a pointer to member,
    // because they belong to the class and not to one object.
    type
.Field("instance", &instance)
.Field("MIN_LENGTH", &MIN_LENGTH)
.Field("musickey", &musickey)
.Field("soundkey", &soundkey)
.Field("soundOnKey", &soundOnKey)
.Field("musicOnKey", &musicOnKey)
.Field("musicAudioSource", &Self::musicAudioSource, Stored | Script)
.Field("soundAudioSource", &Self::soundAudioSource, Stored | Script)
.Field("loopAudioSource", &Self::loopAudioSource, Stored | Script)
.Field("FadeInTime", &Self::FadeInTime, Stored | Script)
.Field("FadeOutTime", &Self::FadeOutTime, Stored | Script)
.Field("musicVolume", &Self::musicVolume, Script | ReadOnly)
.Field("soundVolume", &Self::soundVolume, Script | ReadOnly)
.Field("musicOn", &Self::musicOn, Script | ReadOnly)
.Field("soundOn", &Self::soundOn, Script | ReadOnly)
.Property("CurMusicVolume", &Self::CurMusicVolume)
.Method("SetMusicVolume", &Self::SetMusicVolume)
.Method("SetSoundVolume", &Self::SetSoundVolume)
.Method("SetMusicOn", &Self::SetMusicOn)
.Method("SetSoundEffectOn", &Self::SetSoundEffectOn)
.Method("GetMusicVolume", &Self::GetMusicVolume)
.Method("GetSoundVolume", &Self::GetSoundVolume)
.Method("GetMusicOn", &Self::GetMusicOn)
.Method("GetSoundEffectOn", &Self::GetSoundEffectOn)
;

// `PlaySound` is registered twice under one name, and `Overload` picks the C++ version by its
// parameter list. `Defaults` belongs to the method just before it and fills its last parameters: a
// script that passes a clip name alone gets 1, 0, 1 and an empty clip. Keep these values in step
// with the constructor defaults of `SoundData`.
type
.Method("PlayMusic", &Self::PlayMusic)
.Method("PauseMusic", &Self::PauseMusic)
.Method("ResumeMusic", &Self::ResumeMusic)
.Method("StartPlayNewYearMusic", &Self::StartPlayNewYearMusic)
.Method("PlaySound", Overload<std::string, float, float, float, const Ref<AudioClip>&>(&Self::PlaySound)).Defaults(1.0f, 0.0f, 1.0f, Value())
.Method("PlaySound", Overload<const SoundData&>(&Self::PlaySound)).Method("PlayDialog", &Self::PlayDialog).Defaults(1.0f, 0.0f, 1.0f)
.Method("PlaySoundByOutAudioSource", &Self::PlaySoundByOutAudioSource)
.Method("PlaySoundAtPosition", &Self::PlaySoundAtPosition)
.Method("AddSourceListener", &Self::AddSourceListener)
.Method("RemoveSourceListener", &Self::RemoveSourceListener)
.Method("SetOutAudioSourceVolume", &Self::SetOutAudioSourceVolume)
.Method("ChangeAllSoundSourceVolume", &Self::ChangeAllSoundSourceVolume)
.Method("SetAllSoundSourceMute", &Self::SetAllSoundSourceMute)
.Method("AddLoopSound", &Self::AddLoopSound)
.Method("StartLoopSound", &Self::StartLoopSound)
.Method("StopLoopSound", &Self::StopLoopSound)
.Method("PlaySoundForCallback", &Self::PlaySoundForCallback)
;

// The activity programme's part. Spellings such as "Aduio" are the registered names, so correcting
// one means changing its callers as well.
type
.Field("allTimeSpansDic", &Self::allTimeSpansDic)
.Field("eventClipDic", &Self::eventClipDic)
.Field("currentloadId", &Self::currentloadId)
.Field("currentPlayId", &Self::currentPlayId)
.Field("isNetWorkError", &Self::isNetWorkError)
.Method("StartPlayActivityAudioClip", &Self::StartPlayActivityAudioClip)
.Method("SetAduioIdFromCurrentTime", &Self::SetAduioIdFromCurrentTime)
.Method("StopActivityClip", &Self::StopActivityClip)
.Method("AddTimeSpan", &Self::AddTimeSpan)
.Method("LoadAduioClipFromCDN", &Self::LoadAduioClipFromCDN)
.Method("LoadAduioClipFromCDNGoOn", &Self::LoadAduioClipFromCDNGoOn)
.Method("LoadAduioClipFromCDNWait", &Self::LoadAduioClipFromCDNWait)
.Method("ClearPreviousClip", &Self::ClearPreviousClip)
;}
