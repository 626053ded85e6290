#pragma once

#include "core/bundles/AssetBundleConfig.h"
#include "engine/Vocabulary.h"
#include "engine/platform/Device.h"

namespace AssetBundles {

/// The folders of bundles on the device, and the rules that name a bundle after an asset.
class AssetBundleUtility {
public:
    /// Any platform other than the two phones' is logged.
    static std::optional<std::string> GetPlatformName(DevicePlatform platform);

    // Each is worked out on first use and kept. Scripts may replace the persistent ones.
    static const std::string& streamingRoot();
    static std::string& persistentRoot();
    static std::string& persistentTempRoot();

    /// Empty for an empty path.
    static std::string GetStreamingAssetsFilePath(std::string_view assetPath);
    // Each gives its root for an empty path.
    static std::string GetStreamingAssetsDataPath(std::string_view assetPath = {});
    static std::string GetPersistentDataPath(std::string_view assetPath = {});
    static std::string GetPersistentDataTempPath(std::string_view assetPath = {});

    static bool CheckPersistentFileExsits(std::string_view filePath);
    /// The persistent file if there is one, else the shipped one.
    static std::string GetAssetBundleFileUrl(std::string_view filePath);

    // A package path is relative to "Assets/AssetsPackage/".
    static std::string PackagePathToAssetsPath(std::string_view assetPath);
    static bool IsPackagePath(std::string_view assetPath);
    /// A path outside the package folder is logged, and comes back as it is.
    static std::string AssetsPathToPackagePath(std::string_view assetPath);
    /// "ui/mainmenu_bytes.assetbundle" for "Assets/AssetsPackage/UI/Main Menu.bytes".
    static std::optional<std::string> AssetBundlePathToAssetBundleName(std::string_view assetPath);

    /// Puts in a separator where one is needed.
    static std::string JoinPath(std::string_view folder, std::string_view path);

    static void Describe(Type<AssetBundleUtility>& type);
};

}  // namespace AssetBundles
