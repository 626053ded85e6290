#pragma once

#include "core/config/GameConfigEx.h"
#include "core/config/Version.h"

namespace Tessel {

/// What the launch learns from "gameCfg.txt" and "verInfo.txt". Both are read again after an update.
class GameConfigManager {
public:
    static GameConfigManager& Instance();

    /// Ends in its first step, with an `Error` when a file is missing or a version does not parse.
    Sequence Init();
    /// The version file: the persistent packages' if they have one, else the shipped one; outside bundle mode the game
    /// configuration itself. When it cannot be read, this writes the clean marker and raises an `Error`.
    Ref<GameConfig> GetResInfo() const;
    /// Does nothing: outside bundle mode `Init` reads the game configuration as it is.
    void InitWithEditor() {}

    /// Empty before `Init`.
    Ref<GameConfig> runtimeConfig;
    Version AppVersion;
    Version ResVersion;
    // Each is empty when its key is missing.
    std::string FileMapName;
    std::string VerCode;
    std::string NoticeVersion;

private:
    void LoadGameConfig();
    void InitAPP();
    /// Deletes the loose bundles when the app was installed over one of another version.
    void CheckOverInstall() const;
};

}  // namespace Tessel
