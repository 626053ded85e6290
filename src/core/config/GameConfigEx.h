/*
 * Gives each key of the game configuration a typed accessor, so that callers need not know its
 * section or spelling. The functions hold no state: each works on the `GameConfig` it is handed,
 * and a setter is seen at once by the getter of the same key on the same object. Text getters
 * return an optional that is empty when the key is missing, which is why `GameConfigManager` adds
 * a fallback with `value_or`.
 */
#pragma once

#include "packagefs/ini/GameConfig.h"

namespace Tessel {

/// The keys of "gameCfg.txt". Setters change the configuration in memory only.
class GameConfigEx {
public:
    using Text = GameConfig::Text;

    // The two versions go through `GameConfig`'s own accessors instead of a section and key named
    // here.
    static Text GetAppVersion(GameConfig& config) { return config.GetAppVersion(); }
    static void SetAppVersion(GameConfig& config, std::string_view version) { config.SetAppVersion(version); }
    static Text GetResVersion(GameConfig& config) { return config.GetResVersion(); }
    static void SetResVersion(GameConfig& config, std::string_view version) { config.SetResVersion(version); }
    // This is a number from the game configuration. `GameConfigManager::VerCode` is a text and
    // comes from the version file's own accessor, so the two need not agree.
    static int GetVersionCode(GameConfig& config) { return config.GetInt(kGame, "verCode"); }
    static void SetVersionCode(GameConfig& config, int code) { config.SetInt(kGame, "verCode", code); }
    // `InitAPP` reads this from the game configuration, not from the version file that supplies
    // the other versions.
    static Text GetNoticeVersion(GameConfig& config) { return config.GetString(kGame, "noticeVer"); }
    static Text GetChannel(GameConfig& config) { return config.GetString(kGame, "channel"); }
    /// The content server's base address.
    static Text GetLocalServerUrl(GameConfig& config) { return config.GetString(kGame, "cdnUrl"); }
    // Must use the same "cdnUrl" key as the getter, although the function's name speaks of a local
    // server.
    static void SetLocalServerUrl(GameConfig& config, std::string_view url) { config.SetString(kGame, "cdnUrl", url); }

    /// Whether the hot update contacts the content server.
    static bool IsOpenGameUpdate(GameConfig& config) { return config.GetBool(kGlobal, "openGameUpdate"); }
    static void SetOpenGameUpdate(GameConfig& config, bool on) { config.SetBool(kGlobal, "openGameUpdate", on); }
    // The key's odd capitals are part of the file's format; the getter and setter have to change
    // together.
    static bool GetSDkModel(GameConfig& config) { return config.GetBool(kGlobal, "SDkModel"); }
    static void SetSDkModel(GameConfig& config, bool on) { config.SetBool(kGlobal, "SDkModel", on); }
    static bool DebugMode(GameConfig& config) { return config.GetBool(kGlobal, "DebugMode"); }
    static void SetDebugMode(GameConfig& config, bool on) { config.SetBool(kGlobal, "DebugMode", on); }
    static bool openShadow(GameConfig& config) { return config.GetBool(kGlobal, "openShadow"); }
    static void SetOpenShadow(GameConfig& config, bool on) { config.SetBool(kGlobal, "openShadow", on); }
    static bool openAssetEncrypt(GameConfig& config) { return config.GetBool(kGlobal, "openAssetEncrypt"); }
    static void SetOpenAssetEncrypt(GameConfig& config, bool on) { config.SetBool(kGlobal, "openAssetEncrypt", on); }
    static int AppHostType(GameConfig& config) { return config.GetInt(kGlobal, "AppHostType"); }
    static void SetAppHostType(GameConfig& config, int type) { config.SetInt(kGlobal, "AppHostType", type); }
    static bool OpenLogin(GameConfig& config) { return config.GetBool(kGlobal, "OpenLogin"); }
    static void SetOpenLogin(GameConfig& config, bool on) { config.SetBool(kGlobal, "OpenLogin", on); }
    // `InitAPP` copies this into `TesselConfig::TesselLog`, so a later change of the configuration
    // has no effect there until `Init` runs again.
    static bool TesselLog(GameConfig& config) { return config.GetBool(kGlobal, "TesselLog"); }

private:
    // A key is looked up under its section, so moving one between these two groups needs the same
    // move in the file.
    static constexpr std::string_view kGame = "GameSetting";
    static constexpr std::string_view kGlobal = "GlobalSetting";
};

}  // namespace Tessel
