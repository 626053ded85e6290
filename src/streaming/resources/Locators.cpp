/*
 * Turns asset paths, bundle names and ids into locations that the loader can work on. `LocatorMap`
 * puts a question to its locators in turn; an id is first translated to a full path and then
 * looked up like one. `AssetLocator` answers from its cache, or else from the manifest, and caches
 * what it finds, assets and bundles in the same map. `StringMapping` stands apart and keeps a
 * table of texts and ids in both directions.
 */
#include "streaming/resources/Locators.h"

#include "engine/base/Immortal.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"
#include "streaming/loader/DatabaseManager.h"
#include "streaming/resources/TesselManager.h"

namespace Tessel {

LocationPtr ILocator::TryGet(int id, const TypeInfo* type) {
    const std::string* path = ShortToFullPath(id);
    return path ? TryGetAsset(*path, type) : nullptr;
}

std::optional<Locations> ILocator::TryGet(std::span<const std::string> assetPaths, const TypeInfo* type) {
    Locations locations;
    for (const std::string& path : assetPaths) {
        // The result is appended before it is tested, so a miss leaves a null at the end of a list
        // that is then thrown away. An empty input gives an empty list, which is present and not
        // absent.
        if (locations.emplace_back(TryGetAsset(path, type))) continue;
        Debug::LogError("key " + path + " not exist");
        return std::nullopt;
    }
    return locations;
}

std::optional<Locations> ILocator::TryGet(std::span<const int> ids, const TypeInfo* type) {
    Locations locations;
    for (const int id : ids) {
        // A null slot is accepted only if the id has no path. An id that has a path but no
        // location fails the whole list.
        if (!locations.emplace_back(TryGet(id, type)) && ShortToFullPath(id)) return std::nullopt;
    }
    return locations;
}

LocationPtr AssetLocator::TryGetAsset(std::string_view assetPath, const TypeInfo* type) {
    if (const LocationPtr* cached = Lookup(LocationDic, assetPath)) {
        (*cached)->type = type;
        return *cached;
    }
    const ITesselDatabase& manifest = DatabaseManager::manifest();
    if (const std::string* bundle = manifest.GetBundlePath(assetPath)) {
        // A bundle without a dependency entry gives null here, which becomes an empty list.
        const ITesselDatabase::Names* dependencies = manifest.GetDepBundle(*bundle);
        return Remember(
            {std::string(assetPath), dependencies ? *dependencies : ITesselDatabase::Names(), *bundle, type});
    }
    // What is not listed as an asset may still be the name of a bundle, so the error is logged
    // only after both have failed.
    LocationPtr location = TryGetBundle(assetPath);
    if (!location) Debug::LogError(Format("{0} not exist!", assetPath));
    return location;
}

LocationPtr AssetLocator::TryGetBundle(std::string_view bundle) {
    if (const LocationPtr* cached = Lookup(LocationDic, bundle)) return *cached;
    const AssetBundleInfo* row = DatabaseManager::manifest().GetBundleInfo(bundle);
    // The empty asset path marks a location that stands for the bundle itself, and makes
    // `Remember` file it under the bundle's name.
    return row ? Remember({{}, row->depBundles, std::string(bundle), &TypeMapping::AssetBundle()}) : nullptr;
}

std::optional<Locations> AssetLocator::TryGetList(std::string_view assetPath, const TypeInfo* type) {
    if (LocationPtr location = TryGetAsset(assetPath, type)) return Locations{std::move(location)};
    Debug::LogError(Format("assetPaht {0} not exist", assetPath));
    return std::nullopt;
}

std::optional<Locations> AssetLocator::TryGetList(int id, const TypeInfo* type) {
    const std::string* path = ShortToFullPath(id);
    return path ? TryGetList(*path, type) : std::nullopt;
}

LocationPtr AssetLocator::Remember(Location location) {
    auto kept = std::allocate_shared<Location>(RecyclingAllocator<Location>(), std::move(location));
    // The key is a view of a string inside the kept location, so it is taken only after the
    // location has reached its final place. Those names must not change while the entry exists.
    // `emplace` would not replace an existing entry, which is why callers look in the cache first.
    LocationDic.emplace(kept->assetPath.empty() ? kept->mainBundle : kept->assetPath, kept);
    return kept;
}

const std::string* AssetLocator::ShortToFullPath(int id) const {
    return DatabaseManager::manifest().ShortToAssetPath(id);
}

const std::string* AssetLocator::ShortToFullPath(std::string_view shortPath) const {
    return DatabaseManager::manifest().ShortToAssetPath(shortPath);
}

void AssetLocator::Recycle(std::string_view assetPath) {
    // Drops only the cache's own share: a location that someone still holds lives on, and the next
    // lookup builds a new one.
    LocationDic.erase(assetPath);
}

// Serves pointers and optionals alike, as both test true when they hold something. A present but
// empty list therefore counts as an answer and ends the search, while `{}` becomes null or absent
// when no locator answers.
template <class Ask>
std::invoke_result_t<Ask, ILocator&> LocatorMap::FirstAnswer(Ask ask) {
    for (const auto& locator : _locators) {
        if (auto answer = ask(*locator)) return answer;
    }
    return {};
}

LocationPtr LocatorMap::GetLocation(std::string_view assetPath, const TypeInfo* type) {
    return FirstAnswer([&](ILocator& locator) { return locator.TryGetAsset(assetPath, type); });
}

LocationPtr LocatorMap::GetLocation(int id, const TypeInfo* type) {
    return FirstAnswer([&](ILocator& locator) { return locator.TryGet(id, type); });
}

std::optional<Locations> LocatorMap::GetLocation(std::span<const std::string> assetPaths, const TypeInfo* type) {
    return FirstAnswer([&](ILocator& locator) { return locator.TryGet(assetPaths, type); });
}

std::optional<Locations> LocatorMap::GetLocation(std::span<const int> ids, const TypeInfo* type) {
    return FirstAnswer([&](ILocator& locator) { return locator.TryGet(ids, type); });
}

const std::string* LocatorMap::ShortToFullPath(std::string_view shortPath) {
    return FirstAnswer([&](ILocator& locator) { return locator.ShortToFullPath(shortPath); });
}

const std::string* LocatorMap::ShortToFullPath(int id) {
    return FirstAnswer([&](ILocator& locator) { return locator.ShortToFullPath(id); });
}

void LocatorMap::Recycle(std::string_view assetPath) {
    for (const auto& locator : _locators) locator->Recycle(assetPath);
}

void LocatorMap::Init() {
    for (const auto& locator : _locators) locator->Init();
}

StringMapping& StringMapping::Instance() {
    return Immortal<StringMapping>();
}

void StringMapping::AddBind(const std::string& text, int id) {
    // Each direction is overwritten by its own key. After binding "a" to 1 and then "b" to 1, id 1
    // gives "b", but both texts still give 1.
    IDString[id] = text;
    stringID[text] = id;
}

int StringMapping::StringToID(std::string_view text) const {
    const int* id = Lookup(stringID, text);
    // A text bound to 0 cannot be told from an unknown one.
    return id ? *id : 0;
}

const std::string* StringMapping::IDToString(int id) const {
    return Lookup(IDString, id);
}

}  // namespace Tessel
