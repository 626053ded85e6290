#pragma once

#include "packagefs/ini/IniFile.h"

namespace Tessel {

/// An ini document with typed access: the game configuration, or a version file. A value that is missing or does not
/// convert reads as absent, 0 or false. Naming a missing section adds it.
class GameConfig : public Shared {
public:
    using Text = std::optional<std::string>;

    /// The game configuration in editor mode.
    static GameConfig& editor();

    /// Each load adds to what the document holds.
    void Load(Bytes content);
    /// False when there is no such file.
    bool Load(const std::string& path);
    /// Also writes the empty sections. A failure is logged.
    void Save(const std::string& path);
    std::string GetContents() const { return proxy.GetContents(); }

    /// Untrimmed.
    Text GetString(std::string_view section, std::string_view key) { return proxy[section][key].Value; }
    int GetInt(std::string_view section, std::string_view key) { return proxy[section][key].ToInt(); }
    float GetFloat(std::string_view section, std::string_view key);
    bool GetBool(std::string_view section, std::string_view key) { return proxy[section][key].ToBool(); }
    void SetString(std::string_view section, std::string_view key, std::string_view value) {
        proxy[section].Set(key, value);
    }
    void SetInt(std::string_view section, std::string_view key, int value) { proxy[section].Set(key, value); }
    void SetFloat(std::string_view section, std::string_view key, float value) { proxy[section].Set(key, value); }
    void SetBool(std::string_view section, std::string_view key, bool value) { proxy[section].Set(key, value); }

    // The keys of a version file.
    Text GetAppVersion() { return GetString(kGameSetting, "appVer"); }
    Text GetResVersion() { return GetString(kGameSetting, "resVer"); }
    Text GetFileMap() { return GetString(kGameSetting, "fileMap"); }
    Text GetVerCode() { return GetString(kGameSetting, "verCode"); }
    void SetAppVersion(std::string_view version) { SetString(kGameSetting, "appVer", version); }
    void SetResVersion(std::string_view version) { SetString(kGameSetting, "resVer", version); }
    void SetFileMap(std::string_view name) { SetString(kGameSetting, "fileMap", name); }
    void SetVerCode(std::string_view code) { SetString(kGameSetting, "verCode", code); }

    /// Whether `source` is the later of two dotted numbers: the first part that differs decides. False when either is
    /// empty, their numbers of parts differ, or a part is no number (which is logged).
    static bool CheckIsNewVersion(std::string_view source, std::string_view target);

    IniFile proxy;
    /// What `Load` was last given, unchanged.
    Bytes bytes;
    bool isLoad = false;

private:
    static constexpr std::string_view kGameSetting = "GameSetting";
};

}  // namespace Tessel
