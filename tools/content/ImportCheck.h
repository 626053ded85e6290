#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetImporters.h"

namespace Content {

class AssetSources;

/// Makes the assets' objects from their sources as a device's loader makes them, with the assets that they name made
/// alongside, so that what would fail at the load stops the build. What a device would only log stops it too: a
/// reference that finds nothing of its type, or that goes round in a circle. Each asset is made once, by its own check
/// or by that of an asset that names it: what it made is kept while an asset that names it is still to be checked or
/// kept, and destroyed after. Main thread. All that it made is destroyed with it; the types that the assets name must
/// be registered.
class ImportCheck {
public:
    explicit ImportCheck(const AssetSources& sources);
    ImportCheck(const ImportCheck&) = delete;
    ImportCheck& operator=(const ImportCheck&) = delete;
    ~ImportCheck();

    /// Makes the asset of `file`, which the sources hold, unless an asset that names it made it already. Check each
    /// asset once. Raises an `Error` that names the source file at fault, and then the check may go on.
    void Check(const Vessa::AssetFile& file);

private:
    const Vessa::AssetObjects& Imported(const std::string& assetPath);
    /// Reads the file unless it is given.
    void Make(const std::string& assetPath, const Vessa::AssetFile* file);
    Vessa::Ref<Vessa::Object> Resolve(std::string_view reference, const Vessa::TypeInfo& type);
    /// One fewer asset names it; after the last it is forgotten.
    void Release(const std::string& assetPath);
    /// Once, destroys what it made, if anything, and releases what it names.
    void Forget(const std::string& assetPath);

    const AssetSources& sources_;
    std::map<std::string, Vessa::AssetObjects> made_;
    /// Those that have been made.
    std::set<std::string> checked_;
    /// Those whose own check has come, and those that no longer hold what they name.
    std::set<std::string> ownChecked_, forgotten_;
    /// By asset: how many of those that name it are still to be checked or kept.
    std::map<std::string, std::size_t> needed_;
    /// The assets being made, each named by the one before it.
    std::vector<std::string> making_;
};

}  // namespace Content
