#pragma once

#include "engine/Vocabulary.h"
#include "engine/base/StringMap.h"

namespace AssetBundles {

/// One line of the asset map.
struct ResourcesMapItem {
    std::string assetbundleName;
    std::string assetName;
    std::vector<std::string> dependencies;
};

/// One line of the id map.
struct AssetbundleLookupItem {
    std::string assetbundleId;
    std::string assetbundleName;
};

/// For the scripts: which bundle holds an asset and which it needs, from two comma-separated texts. A repeated key or
/// an unknown id raises an `Error`, and what was read before it stays.
class AssetsPathMapping : public Shared {
public:
    using Names = std::vector<std::string>;

    /// Lines of "id,bundle". It comes first.
    void InitializeAssetBundleIdLookup(std::string_view content);
    /// Lines of "bundle id,asset path,dependency id,...".
    void Initialize(std::string_view content);

    const std::string& GetAssetBundleNameById(std::string_view id) const;
    Names GetAssetBundleNameByIds(const Names& ids) const;
    /// Null for an unknown asset.
    const ResourcesMapItem* MapAssetPath(std::string_view assetPath) const;
    std::optional<std::string> GetAssetBundleName(std::string_view assetName) const;
    /// The map's own list; all unknown bundles share one.
    Names& GetAllAssetNames(std::string_view assetbundleName);
    /// None for an unknown asset.
    Names GetAllDependencies(std::string_view assetName) const;
    /// Where an updated copy of the asset would lie, and whether it does.
    bool MapUpdateAssetPath(std::string_view assetPath, std::string& updateScriptPath) const;

    static void Describe(Type<AssetsPathMapping>& type);

private:
    StringMap<std::string> assetbundleIdLookup;
    StringMap<ResourcesMapItem> pathLookup;
    StringMap<Names> assetsLookup;
    Names emptyList;
};

}  // namespace AssetBundles
