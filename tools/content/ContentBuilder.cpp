#include "content/ContentBuilder.h"

#include <algorithm>

#include "content/AssetSources.h"
#include "content/Catalog.h"
#include "content/ImportCheck.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Text.h"
#include "engine/data/Md5.h"
#include "engine/platform/Files.h"
#include "packagefs/PackageTypes.h"
#include "packagefs/format/SFile.h"
#include "packagefs/ini/GameConfig.h"
#include "packagefs/manifest/UpdateFile.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"

namespace Content {
namespace {

using namespace Tessel;

/// The production host type's, and every other's.
constexpr std::string_view kChannels[] = {"androidv20", "androidtest"};
/// The boot index holds no more, and an update needs room in it beside the shipped files.
constexpr std::size_t kMaxAssets = 99'000;

void CheckVersion(const std::string& version) {
    const std::vector<std::string> parts = Split(version, '.');
    const auto isNumber = [](const std::string& part) {
        return part.find_first_not_of("0123456789") == part.npos && ParseInt(part);
    };
    if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), isNumber)) {
        throw Error(Format("\"{0}\" is no version: write three numbers, such as 1.0.0", version));
    }
}

class Builder {
public:
    Builder(const std::string& source, std::string out, const BuildOptions& options)
        : source_(source), out_(std::move(out)), options_(options), sources_(source, refusals_) {}

    BuildResult Run() {
        if (sources_.Files().size() > kMaxAssets) throw Error(Format("there are more than {0} assets", kMaxAssets));
        WriteAssetBundles();
        WriteAssetMaps();
        AddToFileMap(GamePath::manifestAsset, Publish(BundleOf(Config::manifestAsset, catalog_.Manifest().Dump())));
        const Published fileMap = Publish(BundleOf(Config::filesAsset, FileMap().Dump()));
        published_.push_back(fileMap.md5);
        const std::string versionFile = VersionFile(fileMap.md5);

        const std::string packagePath = out_ + "/app/AssetBundles/Package0.sfp";
        WritePackage(packagePath, versionFile);
        CopyWebFiles();
        for (const std::string_view channel : kChannels) {
            Files::Replace(ServerPath(channel, GamePath::resInfo), versionFile);
        }
        return {sources_.Files().size(), packagePath, HasGameConfig(), ShortNameWarnings()};
    }

private:
    /// A bundle on the server.
    struct Published {
        std::int64_t size = 0;
        std::string md5;
    };

    static Bytes BundleOf(const std::string& assetPath, std::string_view content) {
        BundleWriter bundle;
        bundle.Add(assetPath, ToBytes(content));
        return bundle.Finish();
    }

    bool HasGameConfig() const {
        return std::ranges::any_of(
            sources_.Files(), [](const auto& entry) { return entry.first.ends_with("/" + GamePath::gameCfgFileName); });
    }

    /// Scripts are required by their paths, and so may share file names.
    std::vector<std::string> ShortNameWarnings() const {
        const auto isScript = [](std::string_view assetPath) {
            return assetPath.starts_with(std::string(kAssetRoot) + "Lua/") && assetPath.ends_with(".bytes");
        };
        std::vector<std::string> warnings;
        for (auto [name, assetPaths] : catalog_.SharedShortNames()) {
            if (std::ranges::all_of(assetPaths, isScript)) continue;
            const std::string reached = assetPaths.back();
            assetPaths.pop_back();
            warnings.push_back(Format("the short name {0} reaches only {1}; load {2} by {3}", name, reached,
                                      Join(assetPaths, " and "), assetPaths.size() == 1 ? "its path" : "their paths"));
        }
        return warnings;
    }

    std::string ServerPath(std::string_view channel, std::string_view name) const {
        return Format("{0}/server/{1}/{2}/{3}", out_, channel, GamePath::ManifestBundleName, name);
    }

    /// Checks every asset, and then fails with each one that cannot be built. A bundle is checked before those that it
    /// names: then an asset that others name is made by the first of them and goes with the last, where it would wait
    /// for them, made, if its own bundle came first.
    void WriteAssetBundles() {
        for (const auto& [assetPath, sourceFile] : sources_.Files()) {
            catalog_.AddAsset(assetPath);
            catalog_.AddReferences(assetPath, sources_.ReferencesOf(assetPath));
            // clang 14 cannot capture a structured binding itself.
            refusals_.Note(
                [&, &assetPath = assetPath, &sourceFile = sourceFile] { CheckBundleName(assetPath, sourceFile); });
        }
        ImportCheck imports(sources_);
        std::size_t checked = 0;
        std::map<std::string, Published> written;
        for (const std::string& name : catalog_.NamersFirst()) {
            BundleWriter bundle;
            for (const std::string& assetPath : catalog_.Bundles().at(name)) {
                // The sources noted why already.
                if (sources_.IsRefused(assetPath)) continue;
                refusals_.Note([&] {
                    AssetSources::Loaded asset = sources_.Load(assetPath);
                    imports.Check(asset.file);
                    bundle.Add(std::move(asset.file));
                });
            }
            // Once the build is to fail, there is nothing to publish.
            if (refusals_.Empty()) written.emplace(name, Publish(bundle.Finish()));
            if (options_.progress) options_.progress(++checked, catalog_.Bundles().size());
        }
        refusals_.Raise();
        for (const auto& [name, bundle] : written) AddToFileMap(name, bundle);
    }

    /// A device would refuse every update of the bundle.
    static void CheckBundleName(const std::string& assetPath, const std::string& sourceFile) {
        const std::string bundle = Catalog::BundleNameOf(assetPath);
        const std::string refusal = UpdateFile::RefusalOf(bundle);
        if (refusal.empty()) return;
        // Each part of the bundle's name is made from the part of the asset's path in its place.
        const std::vector<std::string> bundleParts = Split(bundle, '/'), sourceParts = Split(sourceFile, '/');
        std::size_t part = 0;
        while (part + 1 < bundleParts.size() && UpdateFile::RefusalOf(bundleParts[part]).empty()) ++part;
        const std::string& name = sourceParts[sourceParts.size() - bundleParts.size() + part];
        throw Error(Format("{0}: an update would refuse its bundle {1}, since {2}; rename \"{3}\" {4}", sourceFile,
                           bundle, refusal, name,
                           name.find('\\') != name.npos ? "without the \\" : "to more than spaces"));
    }

    /// A source that brings a map of its own keeps it.
    void WriteAssetMaps() {
        const std::pair<std::string, std::string> maps[] = {{"AssetBundleIdMap.bytes", catalog_.IdMap()},
                                                            {"AssetsMap.bytes", catalog_.AssetsMap()}};
        for (const auto& [name, text] : maps) {
            const std::string assetPath = std::string(kAssetRoot) + name;
            if (catalog_.Bundles().contains(Catalog::BundleNameOf(assetPath))) continue;
            catalog_.AddAsset(assetPath);
            AddToFileMap(Catalog::BundleNameOf(assetPath), Publish(BundleOf(assetPath, text)));
        }
    }

    void AddToFileMap(const std::string& name, const Published& bundle) {
        names_.emplace_back(name);
        sizes_.emplace_back(bundle.size);
        md5s_.emplace_back(bundle.md5);
        published_.push_back(bundle.md5);
    }

    /// Scrambles a bundle and puts it on the server, under its MD5.
    Published Publish(Bytes bundle) const {
        BundleFileStream::Decode(bundle);
        Published published = {static_cast<std::int64_t>(bundle.size()), Md5::Of(bundle)};
        for (const std::string_view channel : kChannels) {
            const std::string path = ServerPath(channel, published.md5);
            if (Files::Exists(path) && Files::Read(path) == bundle) continue;
            Files::CreateFolderOf(path);
            FileStream(path, FileStream::Mode::Create).Write(bundle);
        }
        return published;
    }

    Json FileMap() const {
        return Json::Object({{"type", "Tessel.UpdateFile"},
                             {"fileName", Json::Array(names_)},
                             {"size", Json::Array(sizes_)},
                             {"md5", Json::Array(md5s_)}});
    }

    std::string VersionFile(const std::string& fileMapName) const {
        GameConfig config;
        config.SetAppVersion(options_.appVersion);
        config.SetResVersion(options_.resVersion);
        config.SetFileMap(fileMapName);
        config.SetVerCode(ToText(options_.code));
        return config.GetContents();
    }

    void WritePackage(const std::string& path, std::string_view versionFile) const {
        const int fileCount = static_cast<int>(published_.size()) + 1;
        const std::string draft = path + ".partial";
        const auto package = SFileFactory::CreateSFile(
            draft, {.maxBlockDataCount = fileCount, .maxFileCount = fileCount, .canWrite = false});
        for (const std::string& md5 : published_) {
            FileStream file(ServerPath(kChannels[0], md5));
            package->AddFile(file, md5);
        }
        MemoryStream version(ToBytes(versionFile));
        package->AddFile(version, GamePath::resInfo);
        package->Save();
        Files::Rename(draft, path);
    }

    /// Their addresses begin at the root of the server, as those of the bundles do.
    void CopyWebFiles() const {
        const std::string web = source_ + "/web/";
        for (const std::string& name : SourceFiles(web)) sIO::Copy(web + name, out_ + "/server/" + name);
    }

    const std::string source_;
    const std::string out_;
    const BuildOptions& options_;
    Refusals refusals_;
    const AssetSources sources_;
    Catalog catalog_;
    // The file map's lists.
    std::vector<Json> names_;
    std::vector<Json> sizes_;
    std::vector<Json> md5s_;
    std::vector<std::string> published_;
};

}  // namespace

BuildResult Build(const std::string& source, const std::string& out, const BuildOptions& options) {
    CheckVersion(options.appVersion);
    CheckVersion(options.resVersion);
    RegisterPackageTypes();
    return Builder(source, out, options).Run();
}

}  // namespace Content
