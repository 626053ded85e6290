#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tessel {

/// The names that the content builder and the run time agree on, and the clean marker.
class Config {
public:
    // "Bulider" is how stored bundles spell it.
    static inline const std::string streamRoot = "Assets/Editor/Bulider/Tessel";
    static inline const std::string tempPath = "Assets/Editor/Bulider/Tessel/Temp";
    static inline const std::string buildManifestAsset = "Assets/Editor/Bulider/Tessel/buildManifest.asset";
    static inline const std::string manifestAsset = "Assets/Editor/Bulider/Tessel/manifestAsset.asset";
    static inline const std::string filesAsset = "Assets/Editor/Bulider/Tessel/files.asset";
    static inline const std::string AssetRoot = "Assets/AssetsPackage";
    static inline const std::string tesselExt = "qab";

    /// A damaged file was found in this run. The asset loader stands still while it is up.
    static inline bool fileError = false;

    /// The folder of loose bundles.
    static const std::string& persistentRoot();
    static void SetPersistentRoot(std::string path) { persistentRoot_ = std::move(path); }
    static std::string buildOutPath();
    static std::string packagePath();
    static std::string GetBuildOutPath(std::string_view /*version*/) { return {}; }

    /// While this file exists, a launch begins by wiping the persistent data.
    static const std::string& cleanFile();
    /// Writes `error` into the clean marker, logs it and raises `fileError`. Raises when the marker cannot be written.
    static void SetClean(std::string_view error);

private:
    static inline std::optional<std::string> persistentRoot_;
};

}  // namespace Tessel
