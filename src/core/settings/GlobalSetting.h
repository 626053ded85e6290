#pragma once

#include "engine/Vocabulary.h"

namespace Tessel {
class GameConfig;
}

/// The module's run-time switches.
class GlobalSetting {
public:
    static constexpr bool SDkModel = false;
    static constexpr bool IsEditor = false;
    static constexpr bool IsAssetBundleModel = true;
    static constexpr bool TraceBack = false;
    static constexpr std::string_view Platform = "Android";

    /// The host type that selects the production servers; every other selects the test servers.
    static constexpr int kProductionHostType = 4;
    /// As the host has reported it.
    static inline int AppHostType = 1;

    /// Empty until the launch has read it.
    static Ref<Tessel::GameConfig> runtimeConfig();
    /// The resources come from packages.
    static bool IsBundleMode();

    /// Always on, whatever was set.
    static bool DebugMode() { return true; }

    // Kept in the runtime configuration, in memory only. They raise an `Error` before that is read.
    static void SetDebugMode(bool on);
    static bool OpenLogin();
    static void SetOpenLogin(bool on);

    // Kept in the preferences; on until they are switched off.
    static bool isMusicOn();
    static void SetMusicOn(bool on);
    static bool isSoundEffectOn();
    static void SetSoundEffectOn(bool on);

    static void Describe(Type<GlobalSetting>& type);
};
