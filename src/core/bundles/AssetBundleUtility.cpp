#include "core/bundles/AssetBundleUtility.h"

#include "core/logging/Logger.h"
#include "engine/assets/AssetFile.h"
#include "engine/base/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"

namespace AssetBundles {

std::optional<std::string> AssetBundleUtility::GetPlatformName(DevicePlatform platform) {
    if (platform == DevicePlatform::Android) return "Android";
    if (platform == DevicePlatform::IOS) return "iOS";
    Logger::LogError("Error platform!!!");
    return std::nullopt;
}

const std::string& AssetBundleUtility::streamingRoot() {
    static const std::string _streamingRoot = GetStreamingAssetsDataPath();
    return _streamingRoot;
}

std::string& AssetBundleUtility::persistentRoot() {
    static std::string _persistentRoot =
        JoinPath(Application::persistentDataPath, AssetBundleConfig::AssetBundlesFolderName);
    return _persistentRoot;
}

std::string& AssetBundleUtility::persistentTempRoot() {
    static std::string _persistentTempRoot =
        JoinPath(Application::persistentDataPath, AssetBundleConfig::AssetBundleTempFloderName);
    return _persistentTempRoot;
}

std::string AssetBundleUtility::GetStreamingAssetsFilePath(std::string_view assetPath) {
    return assetPath.empty() ? "" : JoinPath(streamingRoot(), assetPath);
}

std::string AssetBundleUtility::GetStreamingAssetsDataPath(std::string_view assetPath) {
    return JoinPath(JoinPath(Application::streamingAssetsPath, AssetBundleConfig::AssetBundlesFolderName), assetPath);
}

std::string AssetBundleUtility::GetPersistentDataPath(std::string_view assetPath) {
    return JoinPath(persistentRoot(), assetPath);
}

std::string AssetBundleUtility::GetPersistentDataTempPath(std::string_view assetPath) {
    return JoinPath(persistentTempRoot(), assetPath);
}

bool AssetBundleUtility::CheckPersistentFileExsits(std::string_view filePath) {
    return Files::Exists(GetPersistentDataPath(filePath));
}

std::string AssetBundleUtility::GetAssetBundleFileUrl(std::string_view filePath) {
    return CheckPersistentFileExsits(filePath) ? GetPersistentDataPath(filePath) : GetStreamingAssetsFilePath(filePath);
}

std::string AssetBundleUtility::PackagePathToAssetsPath(std::string_view assetPath) {
    return std::string(kAssetRoot).append(assetPath);
}

bool AssetBundleUtility::IsPackagePath(std::string_view assetPath) {
    return assetPath.starts_with(kAssetRoot);
}

std::string AssetBundleUtility::AssetsPathToPackagePath(std::string_view assetPath) {
    if (IsPackagePath(assetPath)) return std::string(assetPath.substr(kAssetRoot.size()));
    Log::Error("Asset path is not a package path!");
    return std::string(assetPath);
}

std::optional<std::string> AssetBundleUtility::AssetBundlePathToAssetBundleName(std::string_view assetPath) {
    if (assetPath.empty()) return std::nullopt;
    const std::string path =
        assetPath.starts_with("Assets/") ? AssetsPathToPackagePath(assetPath) : std::string(assetPath);
    return ToLower(ReplaceAll(ReplaceAll(path, " ", ""), ".", "_").append(AssetBundleConfig::AssetBundleSuffix));
}

std::string AssetBundleUtility::JoinPath(std::string_view folder, std::string_view path) {
    const bool separated = folder.empty() || path.empty() || folder.ends_with('/') || path.starts_with('/');
    return std::string(folder).append(separated ? "" : "/").append(path);
}

void AssetBundleUtility::Describe(Type<AssetBundleUtility>& type) {
    type.Function("GetAssetBundleCrc", [] { return 0u; })
        .Function("GetAssetBundleOffset", [] { return 0u; })
        .Function("GetPlatformName", &GetPlatformName)
        .Function("GetStreamingAssetsFilePath", &GetStreamingAssetsFilePath)
        .Defaults("")
        .Function("GetStreamingAssetsDataPath", &GetStreamingAssetsDataPath)
        .Defaults("")
        .Function("GetPersistentDataPath", &GetPersistentDataPath)
        .Defaults("")
        .Function("GetPersistentFilePath", &GetPersistentDataPath)
        .Defaults("")
        .Function("GetPersistentDataTempPath", &GetPersistentDataTempPath)
        .Defaults("")
        .Function("CheckPersistentFileExsits", &CheckPersistentFileExsits)
        .Function("GetAssetBundleFileUrl", &GetAssetBundleFileUrl)
        .Function("PackagePathToAssetsPath", &PackagePathToAssetsPath)
        .Function("IsPackagePath", &IsPackagePath)
        .Function("AssetsPathToPackagePath", &AssetsPathToPackagePath)
        .Function("AssetBundlePathToAssetBundleName", &AssetBundlePathToAssetBundleName)
        .Property("streamingRoot", &streamingRoot)
        .Property("persistentRoot", [] { return persistentRoot(); })
        .Property("persistentTempRoot", [] { return persistentTempRoot(); })
        .Property(
            "_persistentRoot", [] { return persistentRoot(); },
            [](std::string root) { persistentRoot() = std::move(root); })
        .Property(
            "_persistentTempRoot", [] { return persistentTempRoot(); },
            [](std::string root) { persistentTempRoot() = std::move(root); });
}

}  // namespace AssetBundles
