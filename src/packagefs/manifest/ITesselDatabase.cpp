#include "packagefs/manifest/ITesselDatabase.h"

#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"

namespace Tessel {

void AssetBundleInfo::Describe(Type<AssetBundleInfo>& type) {
    type.Field("bundle", &AssetBundleInfo::bundle, Stored)
        .Field("depBundles", &AssetBundleInfo::depBundles, Stored)
        .Field("assets", &AssetBundleInfo::assets, Stored);
}

const ITesselDatabase::Names* ITesselDatabase::GetBundleAssetPaths(std::string_view bundle) const {
    const AssetBundleInfo* info = GetBundleInfo(bundle);
    return info ? &info->assets : nullptr;
}

const ITesselDatabase::Names* ITesselDatabase::GetDepBundle(std::string_view bundle) const {
    const AssetBundleInfo* info = GetBundleInfo(bundle);
    return info ? &info->depBundles : nullptr;
}

void ThrowNotImplemented() {
    throw Error("The method or operation is not implemented.");
}

bool FileListManifest::ExistAssetPath(std::string_view assetPath) const {
    return Files::Exists(std::string(assetPath));
}

}  // namespace Tessel
