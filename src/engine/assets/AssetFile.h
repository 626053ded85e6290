#pragma once

#include <string>
#include <vector>

#include "engine/base/Bytes.h"

namespace Vessa {

/// The folder that "@path" references are relative to.
inline constexpr std::string_view kAssetRoot = "Assets/AssetsPackage/";

/// An asset as it is stored: plain data, for any thread.
struct AssetFile {
    /// A file that belongs to the asset and travels with it, such as a model's buffers.
    struct Companion {
        /// Relative to the asset's folder.
        std::string name;
        Bytes content;
    };

    std::string path;
    Bytes content;
    std::vector<Companion> companions = {};

    /// Null when there is none of that name.
    const Bytes* FindCompanion(std::string_view name) const;
};

/// "door" for "Models/door.gltf".
std::string_view AssetNameOf(std::string_view path);
/// ".gltf" for "Models/door.GLTF"; empty when there is none.
std::string AssetExtensionOf(std::string_view path);

/// "Models/robot.gltf#Walk": a file, and the name of one of the objects made from it.
struct AssetAddress {
    std::string_view path;
    /// Empty for the file's first object of the type that is asked for.
    std::string_view part;

    static AssetAddress Parse(std::string_view address);
};

}  // namespace Vessa
