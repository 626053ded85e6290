#include "core/settings/GlobalSetting.h"

#include "engine/platform/Preferences.h"
#include "engine/reflect/Type.h"

namespace {

constexpr std::string_view kMusicKey = "musiceffect";
constexpr std::string_view kSoundKey = "soundeffect";

}  // namespace

bool GlobalSetting::isMusicOn() {
    return Preferences::GetInt(kMusicKey, 1) == 1;
}

void GlobalSetting::SetMusicOn(bool on) {
    Preferences::SetInt(kMusicKey, on ? 1 : 0);
}

bool GlobalSetting::isSoundEffectOn() {
    return Preferences::GetInt(kSoundKey, 1) == 1;
}

void GlobalSetting::SetSoundEffectOn(bool on) {
    Preferences::SetInt(kSoundKey, on ? 1 : 0);
}

void GlobalSetting::Describe(Type<GlobalSetting>& type) {
    type.Field("SDkModel", &SDkModel)
        .Field("IsEditor", &IsEditor)
        .Field("IsAssetBundleModel", &IsAssetBundleModel)
        .Field("TraceBack", &TraceBack)
        .Field("Platform", &Platform)
        .Field("AppHostType", &AppHostType)
        .Property("DebugMode", &DebugMode)
        .Property("isMusicOn", &isMusicOn, &SetMusicOn)
        .Property("isSoundEffectOn", &isSoundEffectOn, &SetSoundEffectOn);
}
