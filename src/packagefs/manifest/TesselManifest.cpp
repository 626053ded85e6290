#include "packagefs/manifest/TesselManifest.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "packagefs/paths/sIO.h"
#include "packagefs/runtime/Lookup.h"

namespace Tessel {

void TesselManifest::OnAfterDeserialize() {
    assetBundleDic.clear();
    for (const AssetBundleInfo& row : bundles_) {
        for (const std::string& asset : row.assets) assetPath2Bundle.emplace(asset, row.bundle);
        assetBundleDic.emplace(row.bundle, row);
    }
    for (std::int64_t i = 0; i < std::ssize(ids_); ++i) {
        const std::string& fullPath = At(fullPaths_, i);
        shortDic_[At(shortNames_, i)] = fullPath;
        if (const int id = At(ids_, i); id >= 0) idDic_[id] = fullPath;
    }
    ClearPathLists();
}

const std::string* TesselManifest::GetBundlePath(std::string_view assetPath) const {
    return Lookup(assetPath2Bundle, assetPath);
}

const AssetBundleInfo* TesselManifest::GetBundleInfo(std::string_view bundle) const {
    return Lookup(assetBundleDic, bundle);
}

const std::string* TesselManifest::ShortToAssetPath(std::string_view shortName) const {
    return Lookup(shortDic_, shortName);
}

const std::string* TesselManifest::ShortToAssetPath(int id) const {
    return Lookup(idDic_, id);
}

void TesselManifest::LogToFile(const std::string& path) const {
    Log::Info("LogToFile:" + path);
    Names assets;
    for (const auto& entry : assetPath2Bundle) assets.push_back(entry.first);
    std::sort(assets.begin(), assets.end());

    std::string text = Format("all Assets count {0}\n", assets.size());
    for (std::size_t i = 0; i < assets.size(); ++i) text += Format("[{0}] - {1}\n", i, assets[i]);
    text += Format("all Bundle {0}\n", bundles_.size());
    for (std::size_t i = 0; i < bundles_.size(); ++i) {
        text += Format("[{0}] - {1} count:[{2}]\n", i, bundles_[i].bundle, bundles_[i].assets.size());
        for (const std::string& asset : bundles_[i].assets) text += "\t" + asset + "\n";
    }
    sIO::WriteAllText(path, text);
}

void TesselManifest::AddRedirectPath(int id, const std::string& shortName, const std::string& fullName) {
    idDic_[id] = fullName;
    shortDic_[shortName] = fullName;
}

void TesselManifest::AddAssetBundle(const std::string& bundleName, AssetBundleInfo info) {
    assetBundleDic[bundleName] = std::move(info);
}

void TesselManifest::Clear() {
    bundles_.clear();
    ClearPathLists();
    assetBundleDic.clear();
    assetPath2Bundle.clear();
    shortDic_.clear();
    idDic_.clear();
}

void TesselManifest::ClearPathLists() {
    ids_.clear();
    shortNames_.clear();
    fullPaths_.clear();
}

void TesselManifest::Describe(Type<TesselManifest>& type) {
    type.Field("__bundles", &TesselManifest::bundles_, Stored)
        .Field("__IdPath", &TesselManifest::ids_, Stored)
        .Field("__shortPath", &TesselManifest::shortNames_, Stored)
        .Field("__fullPath", &TesselManifest::fullPaths_, Stored)
        .Field("_IdPath", &TesselManifest::spareIds_, Stored)
        .Field("_shortPath", &TesselManifest::spareShortNames_, Stored)
        .Field("_fullPath", &TesselManifest::spareFullPaths_, Stored)
        .Field("preLoadAsset", &TesselManifest::preLoadAsset, Stored)
        .Field("preLoadBundle", &TesselManifest::preLoadBundle, Stored)
        .Field("storeAsset", &TesselManifest::storeAsset, Stored);
}

}  // namespace Tessel
