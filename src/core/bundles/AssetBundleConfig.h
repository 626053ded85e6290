#pragma once

#include <string_view>

namespace AssetBundles {

/// Names of folders and files, spelt as installed apps and content servers have them.
struct AssetBundleConfig {
    static constexpr std::string_view AssetBundlesFolderName = "AssetBundles";
    static constexpr std::string_view AssetBundleTempFloderName = "AssetBundlesTemp";
    static constexpr std::string_view AssetBundleSuffix = ".assetbundle";
    static constexpr std::string_view AssetsFolderName = "AssetsPackage";
    static constexpr std::string_view ChannelFolderName = "Channel";
    static constexpr std::string_view AssetsPathMapFileName = "AssetsMap.bytes";
    static constexpr std::string_view AssetBundleIdMapFileName = "AssetBundleIdMap.bytes";
    static constexpr std::string_view VariantsMapFileName = "VariantsMap.bytes";
    static constexpr std::string_view AssetBundleServerUrlFileName = "AssetBundleServerUrl.txt";
    static constexpr std::string_view VariantMapParttren = "Variant";
    static constexpr char CommonMapPattren = ',';
    static constexpr std::string_view UpdatedPath = "UpdatedAsset";
    static constexpr std::string_view localSvrAppPath = "Editor/AssetBundle/LocalServer/AssetBundleServer.exe";
};

struct BuildUtils {
    /// The folder in the content server's address.
    static constexpr std::string_view ManifestBundleName = "AssetBundles";
    static constexpr std::string_view ChannelNameFileName = "channel_name.bytes";
    static constexpr std::string_view AppVersionFileName = "app_version.bytes";
    static constexpr std::string_view AppModeFileName = "app_Mode.bytes";
    static constexpr std::string_view ResVersionFileName = "res_version.bytes";
    static constexpr std::string_view NoticeVersionFileName = "notice_version.bytes";
    static constexpr std::string_view AssetBundlesSizeFileName = "assetbundls_size.bytes";
    static constexpr std::string_view UpdateNoticeFileName = "update_notice.bytes";
};

}  // namespace AssetBundles
