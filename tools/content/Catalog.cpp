/*
 * Keeps two maps by bundle name: the assets each bundle holds, and the bundles that those assets
 * name. AddAsset and AddReferences fill them, and the other methods work out their results from
 * them at each call, so a manifest or map tells only of what was added before it. Both maps are
 * sorted, so the order of adding does not show in the output, and IdMap and AssetsMap can number
 * the bundles alike.
 */
#include "content/Catalog.h"

#include <algorithm>

#include "engine/Vocabulary.h"
#include "engine/assets/AssetFile.h"
#include "engine/base/Text.h"

namespace Content {
namespace {

Json ListOf(const Catalog::Names& names) {
    return Json::Array({names.begin(), names.end()});
}

std::string ShortNameOf(const std::string& assetPath) {
    return assetPath.substr(assetPath.rfind('/') + 1);
}

/// The maps have no quoting. What they cannot name is still in the manifest.
bool FitsInMap(std::string_view name) {
    return name.find_first_of(",\n") == name.npos;
}

}  // namespace

// The path must begin with the asset root, since that many characters are cut off unread. Paths
// that differ only in case or spaces share a bundle: "UI/Main Menu.png" and "UI/mainmenu.png"
// below the root do. The ending is added last, so that its own dot stays.
std::string Catalog::BundleNameOf(std::string_view assetPath) {
    return ToLower(ReplaceAll(ReplaceAll(assetPath.substr(kAssetRoot.size()), " ", ""), ".", "_")) + ".assetbundle";
}

void Catalog::AddReferences(const std::string& assetPath, const Names& references) {
    for (const std::string& reference : references) {
        // An asset that names another in its own bundle makes the bundle name itself, which both
        // walks below allow for.
        directDependencies_[BundleNameOf(assetPath)].insert(BundleNameOf(reference));
    }
}

std::vector<std::string> Catalog::NamersFirst() const {
    static const Names kNone;
    const auto named = [this](const std::string& bundle) -> const Names& {
        const auto found = directDependencies_.find(bundle);
        return found == directDependencies_.end() ? kNone : found->second;
    };
    // The order in which a walk, depth first, leaves the bundles, reversed. Walked from the last, so that bundles that
    // nothing names come in the order of their names; and without recursion, since a chain may be long.
    struct Visit {
        const std::string* bundle;
        Names::const_reverse_iterator next, end;
    };
    std::vector<std::string> order;
    std::set<std::string_view> seen;
    std::vector<Visit> path;
    const auto enter = [&](const std::string& bundle) {
        if (seen.insert(bundle).second) path.push_back({&bundle, named(bundle).rbegin(), named(bundle).rend()});
    };
    // With bundles a, b and c, where c names a, the walk leaves a, c, b; reversed that is b, c, a,
    // so c comes before a.
    for (auto root = bundles_.rbegin(); root != bundles_.rend(); ++root) {
        enter(root->first);
        while (!path.empty()) {
            Visit& top = path.back();
            if (top.next == top.end) {
                order.push_back(*top.bundle);
                path.pop_back();
            } else {
                // The iterator moves on before enter runs, because a push may move the path's
                // elements and leave top dangling; the loop then fetches top anew.
                enter(*top.next++);
            }
        }
    }
    std::ranges::reverse(order);
    return order;
}

Json Catalog::Manifest() const {
    std::vector<Json> rows, ids, shortNames, fullPaths;
    for (const auto& [bundle, assets] : bundles_) {
        rows.push_back(Json::Object(
            {{"bundle", bundle}, {"depBundles", ListOf(DependenciesOf(bundle))}, {"assets", ListOf(assets)}}));
        for (const std::string& asset : assets) {
            // The three lists grow together, so that one index means the same asset in each.
            ids.emplace_back(-1);
            shortNames.emplace_back(ShortNameOf(asset));
            fullPaths.emplace_back(asset);
        }
    }
    return Json::Object({{"type", "Tessel.TesselManifest"},
                         {"__bundles", Json::Array(std::move(rows))},
                         {"__IdPath", Json::Array(std::move(ids))},
                         {"__shortPath", Json::Array(std::move(shortNames))},
                         {"__fullPath", Json::Array(std::move(fullPaths))}});
}

std::map<std::string, std::vector<std::string>> Catalog::SharedShortNames() const {
    std::map<std::string, std::vector<std::string>> assetsByName;
    for (const auto& [bundle, assets] : bundles_) {
        for (const std::string& asset : assets) assetsByName[ShortNameOf(asset)].push_back(asset);
    }
    std::erase_if(assetsByName, [](const auto& entry) { return entry.second.size() < 2; });
    return assetsByName;
}

std::string Catalog::IdMap() const {
    std::string text;
    int id = 0;
    for (const auto& [bundle, assets] : bundles_) {
        if (FitsInMap(bundle)) text += Format("{0},{1}\n", id++, bundle);
    }
    return text;
}

std::string Catalog::AssetsMap() const {
    std::map<std::string, std::size_t> ids;
    for (const auto& [bundle, assets] : bundles_) {
        // Must skip and number bundles just as IdMap does, or the two texts disagree on the ids.
        // The size is read before the insertion, so the first bundle gets 0.
        if (FitsInMap(bundle)) ids.emplace(bundle, ids.size());
    }
    std::string text;
    for (const auto& [bundle, id] : ids) {
        std::string needs;
        for (const std::string& dependency : DependenciesOf(bundle)) {
            // Throws if no asset was added for the dependency's bundle, so named assets must be
            // added too.
            if (FitsInMap(dependency)) needs += Format(",{0}", ids.at(dependency));
        }
        // Asset paths need no test of their own: a bundle's name keeps the commas and line breaks
        // of the path below the root.
        for (const std::string& asset : bundles_.at(bundle)) text += Format("{0},{1}{2}\n", id, asset, needs);
    }
    return text;
}

Catalog::Names Catalog::DependenciesOf(const std::string& bundle) const {
    // Starting with the bundle itself keeps a circle from queueing it again; it is taken out at
    // the end, as a row lists only the others.
    Names found = {bundle};
    std::vector<std::string> pending = {bundle};
    while (!pending.empty()) {
        const auto direct = directDependencies_.find(pending.back());
        pending.pop_back();
        if (direct == directDependencies_.end()) continue;
        for (const std::string& dependency : direct->second) {
            if (found.insert(dependency).second) pending.push_back(dependency);
        }
    }
    found.erase(bundle);
    return found;
}

}  // namespace Content
