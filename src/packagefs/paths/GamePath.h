#pragma once

#include <string>
#include <string_view>

namespace Tessel {

/// The library's folders and file names. Each path is worked out once and then kept for the run. Main thread only.
class GamePath {
public:
    static inline const std::string gameCfgFileName = "gameCfg.txt";
    static inline const std::string resCfgFileName = "resCfg.txt";
    static inline const std::string manifestAsset = "manifestAsset.qab";
    static inline const std::string ManifestBundleName = "AssetBundles";
    static inline const std::string AssetsFolderName = "AssetsPackage";
    static inline const std::string resInfo = "verInfo.txt";
    static inline const std::string filesFileName = "fileMap";
    static inline const std::string folderPackage = "Package";
    static inline const std::string folderTemp = "Temp";
    static inline const std::string folderBundle = "AssetBundles";

    static constexpr int TypeEditor = 0;
    static constexpr int TypePersistent = 1;
    static constexpr int TypeStreaming = 2;

    /// Empty for an unknown type.
    static const std::string& GetRootPath(int type);
    /// Raises an `Error` for an unknown type.
    static const std::string& GetFilePath(int type, std::string_view name);

    static const std::string& editorPath() { return GetRootPath(TypeEditor); }
    static const std::string& editorFile() { return GetFilePath(TypeEditor, gameCfgFileName); }
    static const std::string& resEditorPathFile() { return GetFilePath(TypeEditor, resCfgFileName); }

    static const std::string& persistentPath() { return GetRootPath(TypePersistent); }
    static const std::string& persistentFile() { return GetFilePath(TypePersistent, gameCfgFileName); }
    static const std::string& resPersistentFile() { return GetFilePath(TypePersistent, resCfgFileName); }
    static const std::string& persistentPackage() { return GetFilePath(TypePersistent, folderPackage); }
    static const std::string& persistentTemp() { return GetFilePath(TypePersistent, folderTemp); }
    static const std::string& persistentAssetBundles() { return GetFilePath(TypePersistent, folderBundle); }

    static const std::string& streamingPath() { return GetRootPath(TypeStreaming); }
    static const std::string& streamingFile() { return GetFilePath(TypeStreaming, gameCfgFileName); }
    static const std::string& resStreamingFile() { return GetFilePath(TypeStreaming, resCfgFileName); }
    static const std::string& streamingPackage() { return GetFilePath(TypeStreaming, folderPackage); }
    /// Where the shipped packages lie, unless the app is a zip.
    static const std::string& streamingRoot() { return GetFilePath(TypeStreaming, folderBundle); }
    static std::string streamingManifestAsset();

    static const std::string& appDataPath();
    static const std::string& appPersistentDataPath();
    static const std::string& appStreamingAssetsPath();

    /// Does nothing: names are matched exactly, so a path's case needs no check here.
    static void CheckFileCase(std::string_view) {}
};

}  // namespace Tessel

/// The engine's paths, for configuration texts that carry placeholders.
class PathUtil {
public:
    static std::string dataPath();
    static std::string persistentDataPath();
    static std::string streamingAssetsPath();

    /// Replaces "{Application.dataPath}", "{Application.persistentDataPath}" and "{Application.streamingAssetsPath}".
    static std::string GetTransformPath(std::string path);
};
