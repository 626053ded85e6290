#pragma once

#include <unordered_map>

#include "engine/base/StringMap.h"
#include "packagefs/manifest/ITesselDatabase.h"

namespace Tessel {

/// The asset that the content builder writes about all the others: bundles, their dependencies, short names and ids.
class TesselManifest : public ITesselDatabase {
public:
    /// Builds the lookups from the stored lists. Of a repeated asset path or bundle name the first counts, of a
    /// repeated short name or id the last.
    void OnAfterDeserialize() override;

    const std::string* GetBundlePath(std::string_view assetPath) const override;
    const AssetBundleInfo* GetBundleInfo(std::string_view bundle) const override;
    const std::string* LocateAssetBundle(std::string_view) const override { ThrowNotImplemented(); }
    const std::string* ShortToAssetPath(std::string_view shortName) const override;
    const std::string* ShortToAssetPath(int id) const override;
    void LogToFile(const std::string& path) const override;

    /// As stored.
    const std::vector<AssetBundleInfo>& Bundles() const { return bundles_; }
    const Names* GetPreLoadAsset() const override { return &preLoadAsset; }
    const Names* GetPreLoadBundle() const override { return &preLoadBundle; }
    const Names* GetAssetStoreAsset() const override { return &storeAsset; }
    void AddPreLoadBundle(std::string fullPath) override { preLoadBundle.push_back(std::move(fullPath)); }
    void AddPreLoadAsset(std::string asset) override { preLoadAsset.push_back(std::move(asset)); }

    void AddStoreAsset(std::string bundleName) { storeAsset.push_back(std::move(bundleName)); }
    void AddRedirectPath(int id, const std::string& shortName, const std::string& fullName);
    void AddAssetBundle(const std::string& bundleName, AssetBundleInfo info);
    /// Forgets the bundles and assets; the preload and store lists stay.
    void Clear();

    static void Describe(Type<TesselManifest>& type);

private:
    void ClearPathLists();

    std::vector<AssetBundleInfo> bundles_;
    // Parallel lists with one entry for each asset. A negative id is none.
    std::vector<int> ids_;
    Names shortNames_;
    Names fullPaths_;
    // A stored manifest may carry a second set, which nothing reads.
    std::vector<int> spareIds_;
    Names spareShortNames_;
    Names spareFullPaths_;
    Names preLoadAsset;
    Names preLoadBundle;
    Names storeAsset;

    StringMap<AssetBundleInfo> assetBundleDic;
    StringMap<std::string> assetPath2Bundle;
    StringMap<std::string> shortDic_;
    std::unordered_map<int, std::string> idDic_;
};

}  // namespace Tessel
