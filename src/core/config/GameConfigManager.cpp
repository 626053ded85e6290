/*
 * Loads the configuration at launch and settles which versions are in force. `Init` first reads
 * the game configuration into `runtimeConfig`, then `InitAPP` takes the versions and names from
 * the version file, and last the over-install check compares the result with what the app shipped.
 * Bundle mode decides the source: within it the version file comes from the packages, outside it
 * the game configuration stands in. Failures travel as exceptions up to `Init`, which may write
 * the clean marker before passing them on.
 */
#include "core/config/GameConfigManager.h"

#include "core/bundles/AssetBundleUtility.h"
#include "core/bundles/ResourceAccess.h"
#include "engine/base/Immortal.h"
#include "packagefs/FileSystem.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/runtime/Debug.h"

namespace Tessel {
namespace {

constexpr std::string_view kResInfoError = "load resInfo error!!";

// Turns an absent file into an `Error` that names it, so callers never hold an empty
// configuration.
Ref<GameConfig> ConfigOf(std::optional<Bytes> bytes, const std::string& fileName) {
    if (!bytes) throw Error(fileName + " is missing from the packages");
    Ref<GameConfig> config = New<GameConfig>();
    config->Load(std::move(*bytes));
    return config;
}

std::optional<Bytes> ReadVersionFile() {
    const FileStores& stores = FileSystem::persistent.empty() ? FileSystem::readOnly : FileSystem::persistent;
    // The updated packages win over the shipped ones; the shipped copy is only a fallback when
    // they lack the file.
    if (std::optional<Bytes> bytes = FileSystem::ReadFile(GamePath::resInfo, stores)) return bytes;
    Log::Info("em:ReadFile form readOnly");
    return FileSystem::ReadFile(GamePath::resInfo, FileSystem::readOnly);
}

Ref<GameConfig> ShippedVersionFile() {
    if (ResourceAccess::Current().IsBundleMode()) {
        return ConfigOf(FileSystem::ReadFile(GamePath::resInfo, FileSystem::readOnly), GamePath::resInfo);
    }
    // Loaded afresh on each call, so the shared editor configuration reflects the file as it is
    // now.
    GameConfig::editor().Load(GamePath::editorFile());
    return GameConfig::editor();
}

}  // namespace

GameConfigManager& GameConfigManager::Instance() {
    return Immortal<GameConfigManager>();
}

Sequence GameConfigManager::Init() {
    try {
        // Has to come first, since `InitAPP` dereferences `runtimeConfig`.
        LoadGameConfig();
        InitAPP();
    } catch (const std::exception& error) {
        // No launch would get as far as the update that replaces these packages.
        if (!FileSystem::persistent.empty() && !Config::fileError) Debug::CleanError(error.what());
        // Writing the marker does not recover this launch, so the caller still receives the
        // failure.
        throw;
    }
    co_return;
}

void GameConfigManager::LoadGameConfig() {
    runtimeConfig =
        ConfigOf(ResourceAccess::Current().LoadLuaBytes(GamePath::gameCfgFileName), GamePath::gameCfgFileName);
}

void GameConfigManager::InitAPP() {
    TesselConfig::TesselLog = GameConfigEx::TesselLog(*runtimeConfig);
    const Ref<GameConfig> info = GetResInfo();
    // A missing version becomes an empty text, which does not have three parts, so `Parse` raises
    // an `Error` here instead of going on with 0.0.0.
    ResVersion = Version::Parse(info->GetResVersion().value_or(""));
    AppVersion = Version::Parse(info->GetAppVersion().value_or(""));
    FileMapName = info->GetFileMap().value_or("");
    VerCode = info->GetVerCode().value_or("");
    NoticeVersion = GameConfigEx::GetNoticeVersion(*runtimeConfig).value_or("");
    // Must stay after the assignments above, because it compares with `AppVersion`.
    CheckOverInstall();
}

Ref<GameConfig> GameConfigManager::GetResInfo() const {
    if (!ResourceAccess::Current().IsBundleMode()) return runtimeConfig;
    try {
        Ref<GameConfig> info = ConfigOf(ReadVersionFile(), GamePath::resInfo);
        Log::Info(Format("local ResInfo.txt :\n{0}", AsText(info->bytes)));
        return info;
    } catch (const std::exception&) {
        Debug::CleanError(kResInfoError);
        // Replaces the specific cause with one fixed text, which is also what `Init` then sees.
        throw Error(std::string(kResInfoError));
    }
}

void GameConfigManager::CheckOverInstall() const {
    // Any difference counts, newer or older: with 1.2.0 in the persistent packages and 1.3.0
    // shipped, the directory is removed. Only the app version is compared, so a resource update
    // that leaves it alone keeps its files.
    if (Version::Parse(ShippedVersionFile()->GetAppVersion().value_or("")) == AppVersion) return;
    sIO::SafeRemoveDir(AssetBundles::AssetBundleUtility::GetPersistentDataPath());
}

}  // namespace Tessel
