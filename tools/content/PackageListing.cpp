/*
 * Lists the files in a package, one row each with the stored name and size, and the bundle's name
 * where it is known. Stored names are mostly MD5s, so BundleNames follows the package's own
 * version file to the file map, and reads there which bundle each MD5 stands for.
 */
#include "content/PackageListing.h"

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Files.h"
#include "packagefs/PackageTypes.h"
#include "packagefs/format/SFile.h"
#include "packagefs/ini/GameConfig.h"
#include "packagefs/manifest/UpdateFile.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/GamePath.h"

namespace Content {
namespace {

using namespace Tessel;

/// Bundle names by stored name. An update package may hold only some of them, or lack the file map.
std::map<std::string, std::string> BundleNames(SFile& package) {
    GameConfig version;
    version.Load(package.GetBytes(GamePath::resInfo).value_or(Bytes()));
    const std::string fileMapName = version.GetFileMap().value_or("");
    std::optional<Bytes> content = package.GetBytes(fileMapName);
    if (!content) return {};

    // The builder scrambles bundles with this same call, so a second run gives the plain bundle
    // back.
    BundleFileStream::Decode(*content);
    RegisterPackageTypes();
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromBytes(std::move(*content));
    const Ref<UpdateFile> map = bundle ? bundle->LoadAsset<UpdateFile>(Config::filesAsset) : nullptr;
    // The file map does not list itself, so its own name is put in by hand.
    std::map<std::string, std::string> names = {{fileMapName, GamePath::filesFileName}};
    // Bundles with equal content share an MD5 and one stored file; emplace keeps the first name
    // for it. Without a map the loop does not run.
    for (std::size_t i = 0; map && i < map->md5.size(); ++i) names.emplace(map->md5[i], map->fileName[i]);
    return names;
}

}  // namespace

std::string ListPackage(const std::string& path) {
    if (Files::FolderExists(path)) throw Error(Format("list takes a package file, and {0} is a folder", path));
    if (const std::error_code unreadable = Files::WhyUnreadable(path)) {
        if (unreadable == std::errc::no_such_file_or_directory) throw Error(Format("there is no file {0}", path));
        throw Error(Format("{0} cannot be read: {1}", path, unreadable.message()));
    }
    SFile package(std::make_shared<BundleStream>(StreamPtr(std::make_shared<FileStream>(path))));
    try {
        // Thrown inside the try, so that a plain false gets the path in front just as an error
        // from Open does.
        if (!package.Open()) throw Error("not a package");
    } catch (const Error& error) {
        throw Error(Format("{0}: {1}", path, error.what()));
    }
    const std::map<std::string, std::string> bundleNames = BundleNames(package);
    std::string listing;
    for (const auto& [name, blockIndex] : package.Entries()) {
        // The name is padded on the right to 32 columns, the length of an MD5 in hex, and the size
        // on the left to 10, so 1234 gets six blanks before it.
        listing += Format("{0,-32} {1,10}", name, package.GetFileStream(blockIndex)->size);
        if (bundleNames.contains(name)) listing += "  " + bundleNames.at(name);
        listing += '\n';
    }
    return listing;
}

}  // namespace Content
