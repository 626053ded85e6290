#include "core/bundles/AssetsPathMapping.h"

#include "core/bundles/AssetBundleUtility.h"
#include "core/logging/Logger.h"
#include "engine/base/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"
#include "packagefs/runtime/Lookup.h"

namespace AssetBundles {
namespace {

using Tessel::Lookup;
using Names = AssetsPathMapping::Names;

/// `read` gets at least two fields.
void ForEachLine(std::string_view content, const std::function<void(const Names& fields)>& read) {
    if (content.empty()) return Logger::LogError("ResourceNameMap empty!!");
    for (const std::string& line : Split(ReplaceAll(content, "\r\n", "\n"), '\n')) {
        const Names fields = Split(line, AssetBundleConfig::CommonMapPattren);
        if (fields.size() >= 2) {
            read(fields);
        } else if (!line.empty()) {
            Logger::LogError("splitArr length < 2 : " + line);
        }
    }
}

template <class Item>
void AddOnce(StringMap<Item>& map, const std::string& key, const Item& item) {
    if (!map.emplace(key, item).second) throw Error(Format("The key {0} is in the map twice", key));
}

template <const std::string_view& FileName>
std::string PathOfMap(const AssetsPathMapping&) {
    return AssetBundleUtility::PackagePathToAssetsPath(FileName);
}

template <const std::string_view& FileName>
std::optional<std::string> BundleOfMap(const AssetsPathMapping&) {
    return AssetBundleUtility::AssetBundlePathToAssetBundleName(FileName);
}

bool MapAssetPathForScripts(const AssetsPathMapping& mapping, std::string_view assetPath,
                            std::optional<std::string>& assetbundleName, std::optional<std::string>& assetName,
                            std::optional<Names>& dependencies) {
    const ResourcesMapItem* item = mapping.MapAssetPath(assetPath);
    if (!item) return false;
    assetbundleName = item->assetbundleName;
    assetName = item->assetName;
    dependencies = item->dependencies;
    return true;
}

}  // namespace

void AssetsPathMapping::InitializeAssetBundleIdLookup(std::string_view content) {
    ForEachLine(content, [this](const Names& fields) { AddOnce(assetbundleIdLookup, fields[0], fields[1]); });
}

void AssetsPathMapping::Initialize(std::string_view content) {
    ForEachLine(content, [this](const Names& fields) {
        const ResourcesMapItem item{GetAssetBundleNameById(fields[0]), fields[1],
                                    GetAssetBundleNameByIds({fields.begin() + 2, fields.end()})};
        AddOnce(pathLookup, item.assetName, item);
        assetsLookup[item.assetbundleName].push_back(item.assetName);
    });
}

const std::string& AssetsPathMapping::GetAssetBundleNameById(std::string_view id) const {
    const std::string* name = Lookup(assetbundleIdLookup, id);
    if (!name) throw Error(Format("The bundle id \"{0}\" is not in the map", id));
    return *name;
}

Names AssetsPathMapping::GetAssetBundleNameByIds(const Names& ids) const {
    Names names;
    for (const std::string& id : ids) names.push_back(GetAssetBundleNameById(id));
    return names;
}

const ResourcesMapItem* AssetsPathMapping::MapAssetPath(std::string_view assetPath) const {
    return Lookup(pathLookup, assetPath);
}

std::optional<std::string> AssetsPathMapping::GetAssetBundleName(std::string_view assetName) const {
    const ResourcesMapItem* item = MapAssetPath(assetName);
    return item ? std::optional(item->assetbundleName) : std::nullopt;
}

Names& AssetsPathMapping::GetAllAssetNames(std::string_view assetbundleName) {
    Names* names = Lookup(assetsLookup, assetbundleName);
    return names ? *names : emptyList;
}

Names AssetsPathMapping::GetAllDependencies(std::string_view assetName) const {
    const ResourcesMapItem* item = MapAssetPath(assetName);
    return item ? item->dependencies : Names();
}

bool AssetsPathMapping::MapUpdateAssetPath(std::string_view assetPath, std::string& updateScriptPath) const {
    const std::string folder =
        AssetBundleUtility::JoinPath(Application::persistentDataPath, AssetBundleConfig::UpdatedPath);
    updateScriptPath = AssetBundleUtility::JoinPath(folder, assetPath);
    return Files::Exists(updateScriptPath);
}

void AssetsPathMapping::Describe(Type<AssetsPathMapping>& type) {
    type.Constructor<>()
        .Property("AssetName", &PathOfMap<AssetBundleConfig::AssetsPathMapFileName>)
        .Property("AssetbundleName", &BundleOfMap<AssetBundleConfig::AssetsPathMapFileName>)
        .Property("AssetbundleIdLookupName", &PathOfMap<AssetBundleConfig::AssetBundleIdMapFileName>)
        .Property("AssetbundleIdLookupBundleName", &BundleOfMap<AssetBundleConfig::AssetBundleIdMapFileName>)
        .Method("InitializeAssetBundleIdLookup", &AssetsPathMapping::InitializeAssetBundleIdLookup)
        .Method("Initialize", &AssetsPathMapping::Initialize)
        .Method("GetAssetBundleNameById", &AssetsPathMapping::GetAssetBundleNameById)
        .Method("GetAssetBundleNameByIds", &AssetsPathMapping::GetAssetBundleNameByIds)
        .Method("MapAssetPath", &MapAssetPathForScripts)
        .Method("GetAssetBundleName", &AssetsPathMapping::GetAssetBundleName)
        .Method("GetAllAssetNames", &AssetsPathMapping::GetAllAssetNames)
        .Method("GetAllDependencies", &AssetsPathMapping::GetAllDependencies)
        .Method("MapUpdateAssetPath", &AssetsPathMapping::MapUpdateAssetPath);
}

}  // namespace AssetBundles
