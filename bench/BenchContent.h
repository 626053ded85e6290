#pragma once

#include "engine/platform/Application.h"
#include "packagefs/TestContent.h"
#include "packagefs/paths/sIO.h"
#include "streaming/resources/ResourceManager.h"

/// Installs content in place of an earlier benchmark's, and starts the resource service on it. Content of one `name` is
/// built once.
inline void StartResourceService(const std::string& name, ContentFiles (*files)()) {
    static const TempFolder folder;
    if (Application::streamingAssetsPath.empty()) {
        Application::dataPath = Application::streamingAssetsPath = folder / "app";
        Application::persistentDataPath = folder / "data/files";
    }
    if (!Files::FolderExists(folder / name)) BuildContent(folder / name, files());
    Tessel::sIO::SafeRemoveDir(Tessel::sIO::persistentPackageRoot());
    Tessel::sIO::CopyToStreamingRoot(folder / name + "/app/AssetBundles/Package0.sfp");
    MountPackages();
    Tessel::ResourceManager::Initialize();
    RunFrames(2);
}
