#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetImporters.h"

namespace Content {

class AssetSources;

/// Makes an asset's objects from its source as a device's loader makes them, with the assets that it names made
/// alongside, so that what would fail at the load stops the build. What a device would only log stops it too: a
/// reference that finds nothing of its type, or that goes round in a circle. Main thread. All that it made is
/// destroyed with it; the types that the asset names must be registered.
class ImportCheck {
public:
    explicit ImportCheck(const AssetSources& sources) : sources_(sources) {}
    ImportCheck(const ImportCheck&) = delete;
    ImportCheck& operator=(const ImportCheck&) = delete;
    ~ImportCheck();

    /// Raises an `Error`; for a mistake in an asset that this one names, it names that one's source file.
    void Make(const std::string& assetPath, const Vessa::DecodedAsset& decoded);

private:
    const Vessa::AssetObjects& Imported(const std::string& assetPath);
    Vessa::Ref<Vessa::Object> Resolve(std::string_view reference, const Vessa::TypeInfo& type);

    const AssetSources& sources_;
    std::map<std::string, Vessa::AssetObjects> made_;
    /// The assets being made, each named by the one before it.
    std::vector<std::string> making_;
};

}  // namespace Content
