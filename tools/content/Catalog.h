#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace Content {

/// Which bundle holds each asset and what each needs, and the files that tell the module so.
class Catalog {
public:
    using Names = std::set<std::string>;

    /// "ui/mainmenu_png.assetbundle" for "Assets/AssetsPackage/UI/Main Menu.png". Nearly always an asset has its bundle
    /// to itself, so that an update carries only what changed.
    static std::string BundleNameOf(std::string_view assetPath);

    void AddAsset(const std::string& assetPath) { bundles_[BundleNameOf(assetPath)].insert(assetPath); }
    void AddReferences(const std::string& assetPath, const Names& references);
    /// Assets by bundle.
    const std::map<std::string, Names>& Bundles() const { return bundles_; }
    /// Every bundle, each before those that its assets name, unless they name it in turn.
    std::vector<std::string> NamersFirst() const;

    /// A `Tessel::TesselManifest`.
    Vessa::Json Manifest() const;
    /// The short names that more than one asset has, each with those assets in the manifest's order. A short name
    /// reaches the last of them.
    std::map<std::string, std::vector<std::string>> SharedShortNames() const;
    /// The texts that `AssetBundles::AssetsPathMapping` reads.
    std::string IdMap() const;
    std::string AssetsMap() const;

private:
    /// Direct and indirect: the loader opens only the bundles that a row lists.
    Names DependenciesOf(const std::string& bundle) const;

    std::map<std::string, Names> bundles_;
    std::map<std::string, Names> directDependencies_;
};

}  // namespace Content
