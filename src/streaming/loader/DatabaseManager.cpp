/*
 * Loads the manifest and turns file names into the places to read them from. InitStream gets the
 * stored name of the manifest from FileSystem, finds it with SearchFilePath, reads the bundle and
 * replaces the shared manifest_, which manifest() hands out. SearchPathMD5 takes the same two
 * lookup steps for other files and does not need the manifest.
 */
#include "streaming/loader/DatabaseManager.h"

#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/platform/Files.h"
#include "engine/script/LuaState.h"
#include "packagefs/FileSystem.h"
#include "packagefs/manifest/TesselManifest.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/runtime/TesselConfig.h"
#include "streaming/loader/ResourceCache.h"

namespace Tessel {
namespace {

/// Sets `manifest`, or gives why there is none.
std::string ReadManifest(const std::string& md5Path, Ref<TesselManifest>& manifest) {
    StreamPtr stream;
    const Ref<AssetBundle> bundle = FileSystem::LoadAssetBundleStream(md5Path, stream);
    // Runs on each way out, after the manifest has been taken from the bundle. The bundle goes
    // before the stream it was loaded from, and Unload(false) spares the manifest object, which
    // the caller goes on using.
    const ScopeExit close([&] {
        if (bundle) bundle->Unload(false);
        if (stream) stream->Close();
    });
    if (!bundle) return "it cannot be read as a bundle";
    manifest = bundle->LoadAsset<TesselManifest>(Config::manifestAsset);
    return manifest ? "" : "it holds no " + Config::manifestAsset;
}

}  // namespace

ITesselDatabase& DatabaseManager::manifest() {
    if (!manifest_) manifest_ = New<DefaultTesselDatabase>();
    return *manifest_;
}

bool DatabaseManager::InitStream() {
    ResourceCache::Reset();
    const std::string md5 = FileSystem::Instance().GetMd5(GamePath::manifestAsset);
    std::string md5Path;
    const bool found = SearchFilePath(md5, md5Path);
    Ref<TesselManifest> manifest;
    // The first cause that applies is reported, and ReadManifest runs only once the name is known
    // and found.
    const std::string failure = md5.empty() ? "no file map names it"
                                : !found    ? "no package or loose file holds it"
                                            : ReadManifest(md5Path, manifest);
    // Set even when null: after a failure manifest() then makes an empty DefaultTesselDatabase
    // instead of answering from the previous manifest.
    manifest_ = manifest;
    if (!manifest) {
        Log::Error(Format("LoadBundle Error:{0} ({1}: {2})", md5Path, GamePath::manifestAsset, failure));
        return false;
    }
    manifest->Init();
    ResourceCache::Instance().SetStoreList(*manifest->GetAssetStoreAsset());
    if (TesselConfig::gameDebug) manifest->LogToFile(GamePath::appPersistentDataPath() + "/TesselManifest.txt");
    LuaState::CollectAll();
    return true;
}

bool DatabaseManager::SearchFilePath(const std::string& fileName, std::string& path) {
    const bool packaged = FileSystem::fileMap().ExistFile(fileName);
    const auto loose = packaged ? std::nullopt : FindLooseFile(Config::persistentRoot(), fileName);
    // For the name ab12, a packaged file gives ab12, a loose one gives the persistent root plus
    // /ab12, and neither gives ab12 again with the result false.
    path = loose.value_or(fileName);
    return packaged || loose;
}

std::string DatabaseManager::SearchPathMD5(const std::string& fileName) {
    std::string path;
    SearchFilePath(FileSystem::Instance().GetMd5(fileName), path);
    return path;
}

std::optional<std::string> FindLooseFile(const std::string& folder, const std::string& name) {
    std::string path = folder + "/" + name;
    if (!Files::Exists(path) || !Files::IsPlainPath(name)) return std::nullopt;
    return path;
}

}  // namespace Tessel
