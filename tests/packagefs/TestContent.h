#pragma once

#include <map>

#include "content/ContentBuilder.h"
#include "engine/assets/AssetImporters.h"
#include "engine/platform/Files.h"
#include "packagefs/FileSystem.h"
#include "packagefs/PackageTypes.h"
#include "packagefs/mount/vfsInit.h"
#include "support/TestSupport.h"

/// Texts by their path below "Assets/AssetsPackage/"; "web/x" is a plain download, served as "/x".
using ContentFiles = std::map<std::string, std::string>;

/// Makes `out`/app and `out`/server as `vintora-content build` does. A missing "Config/gameCfg.txt" is an empty one.
inline void BuildContent(const std::string& out, ContentFiles files, const Content::BuildOptions& options = {}) {
    const TempFolder source;
    files.try_emplace("Config/gameCfg.txt", "[GameSetting]\n");
    for (const auto& [path, text] : files) {
        source.Write(path.starts_with("web/") ? path : "Assets/AssetsPackage/" + path, text);
    }
    Content::Build(source.Path(), out, options);
}

/// While it lives, a build stores files of these extensions unread, as a tool that did not read them would have: for
/// what a device does with a file that our build refuses.
class UncheckedImports {
public:
    explicit UncheckedImports(std::initializer_list<std::string_view> extensions) {
        RegisterPackageTypes();
        for (const std::string_view extension : extensions) {
            real_.emplace_back(extension, *AssetImporters::Find("file" + std::string(extension)));
            AssetImporters::Add({extension}, {[](const AssetFile&) {
                                    return DecodedAsset{[](const AssetResolver&) { return AssetObjects{}; }};
                                }});
        }
    }
    UncheckedImports(const UncheckedImports&) = delete;
    UncheckedImports& operator=(const UncheckedImports&) = delete;
    ~UncheckedImports() {
        for (const auto& [extension, importer] : real_) AssetImporters::Add({extension}, importer);
    }

private:
    std::vector<std::pair<std::string, AssetImporter>> real_;
};

/// Runs frames until the sequence has ended.
inline void RunToEnd(Sequence sequence) {
    const auto run = New<SequenceRun>(std::move(sequence));
    run->Start();
    ASSERT_TRUE(RunUntil([&] { return run->IsDone(); }));
}

/// Mounts the packages and loads their file maps, as a launch does. Calling it again stands for the next launch.
inline void MountPackages() {
    Tessel::vfsInit mount;
    RunToEnd(mount.GoInitialize());
    ASSERT_EQ(mount.exceptionMsg, "");
    RunToEnd(Tessel::FileSystem::Instance().InitUpdateFile());
}

/// Builds the files into an `EngineTest`'s `folder`, and mounts them. `ResourceManager::Initialize` may follow.
inline void MountContent(const TempFolder& folder, ContentFiles files, const Content::BuildOptions& options = {}) {
    BuildContent(folder.Path(), std::move(files), options);
    MountPackages();
}
