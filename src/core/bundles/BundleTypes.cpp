#include "core/bundles/BundleTypes.h"

#include "core/bundles/AssetBundleUtility.h"
#include "core/bundles/AssetsPathMapping.h"
#include "core/bundles/Manifest.h"
#include "engine/reflect/Type.h"

void RegisterBundleTypes() {
    using namespace AssetBundles;
    Register<AssetBundleUtility, AssetsPathMapping, Manifest>();
}
