#pragma once

#include <map>
#include <set>

#include "content/Refusals.h"
#include "content/ScriptCheck.h"
#include "engine/assets/AssetFile.h"

namespace Content {

/// The assets of a source folder. Errors name the source file.
class AssetSources {
public:
    /// Takes every file below `source`/Assets/AssetsPackage, except hidden ones and those that only serve a model, and
    /// learns what each names. Notes each file that cannot be taken, or whose names cannot be learnt, in `refusals`.
    AssetSources(const std::string& source, Refusals& refusals);

    /// Source files by the full path of their asset.
    const std::map<std::string, std::string>& Files() const { return files_; }
    /// The full paths of the assets that each names, for those that name any.
    const std::map<std::string, std::set<std::string>>& References() const { return references_; }
    const std::set<std::string>& ReferencesOf(const std::string& assetPath) const;
    /// True for an asset that the constructor noted as one that cannot be built.
    bool IsRefused(const std::string& assetPath) const { return refused_.contains(assetPath); }
    /// Reads an asset with its companions, and checks that a script compiles. `ImportCheck` checks the rest.
    Vessa::AssetFile Load(const std::string& assetPath) const;
    /// An asset with its companions.
    Vessa::AssetFile Read(const std::string& assetPath) const;

private:
    /// Source files by the names that the asset has for them.
    std::map<std::string, std::string> CompanionsOf(const Vessa::AssetFile& asset) const;
    std::set<std::string> Resolve(const std::vector<std::string>& references) const;
    void DropCompanions(Refusals& refusals);
    void FindReferences(Refusals& refusals);

    std::string root_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::set<std::string>> references_;
    std::set<std::string> refused_;
    ScriptCheck scripts_;
};

/// The files in and below `folder`, relative to it. Links are followed, and names that begin with a dot left out.
std::set<std::string> SourceFiles(const std::string& folder);

}  // namespace Content
