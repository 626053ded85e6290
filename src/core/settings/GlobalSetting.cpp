/*
 * Connects the module's switches to where they are kept and publishes them for reflection. Login
 * and debug settings go through the current runtime configuration, and sound and music go through
 * the preferences. Nothing is cached here, so each read asks the underlying source again.
 */
#include "core/settings/GlobalSetting.h"

#include "core/bundles/ResourceAccess.h"
#include "core/config/GameConfigManager.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Type.h"

namespace {

// Players' choices are saved under these keys; with a changed key the old choice is no longer
// found and the switch reads as on.
constexpr std::string_view kMusicKey = "musiceffect";
constexpr std::string_view kSoundKey = "soundeffect";

}  // namespace

Ref<Tessel::GameConfig> GlobalSetting::runtimeConfig() {
    return Tessel::GameConfigManager::Instance().runtimeConfig;
}

bool GlobalSetting::IsBundleMode() {
    return ResourceAccess::Current().IsBundleMode();
}

void GlobalSetting::SetDebugMode(bool on) {
    // The value reaches the configuration, but `DebugMode()` does not read it and still returns
    // true.
    Tessel::GameConfigEx::SetDebugMode(*runtimeConfig(), on);
}

bool GlobalSetting::OpenLogin() {
    return Tessel::GameConfigEx::OpenLogin(*runtimeConfig());
}

void GlobalSetting::SetOpenLogin(bool on) {
    Tessel::GameConfigEx::SetOpenLogin(*runtimeConfig(), on);
}

bool GlobalSetting::isMusicOn() {
    // The default of 1 makes an unset switch read as on. Only exactly 1 counts as on, so a stored
    // 0 or 2 reads as off.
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

// The strings are the names under which reflection knows the members, so they must stay in step
// with whoever looks them up. `runtimeConfig` and `IsBundleMode` are given no setter.
void GlobalSetting::Describe(Type<GlobalSetting>& type) {
    type.Field("SDkModel", &SDkModel)
        .Field("IsEditor", &IsEditor)
        .Field("IsAssetBundleModel", &IsAssetBundleModel)
        .Field("TraceBack", &TraceBack)
        .Field("Platform", &Platform)
        .Field("AppHostType", &AppHostType)
        .Property("runtimeConfig", &runtimeConfig)
        .Property("IsBundleMode", &IsBundleMode)
        .Property("DebugMode", &DebugMode, &SetDebugMode)
        .Property("OpenLogin", &OpenLogin, &SetOpenLogin)
        .Property("isMusicOn", &isMusicOn, &SetMusicOn)
        .Property("isSoundEffectOn", &isSoundEffectOn, &SetSoundEffectOn);
}
