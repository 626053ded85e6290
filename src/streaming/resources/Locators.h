#pragma once

#include "engine/base/RecyclingAllocator.h"
#include "engine/base/StringMap.h"
#include "streaming/loader/Location.h"

namespace Tessel {

/// Finds where assets lie. What it does not know comes back null or absent. A null type asks for none, so its loads
/// find nothing.
class ILocator {
public:
    virtual ~ILocator() = default;

    /// A bundle's name serves too. An unknown name is logged.
    virtual LocationPtr TryGetAsset(std::string_view assetPath, const TypeInfo* type) = 0;
    virtual LocationPtr TryGetBundle(std::string_view bundle) = 0;
    virtual const std::string* ShortToFullPath(int id) const = 0;
    virtual const std::string* ShortToFullPath(std::string_view shortPath) const = 0;
    /// Forgets one cached location, or all of them.
    virtual void Recycle(std::string_view assetPath) = 0;
    virtual void Init() = 0;

    LocationPtr TryGet(int id, const TypeInfo* type);
    /// All of them or none.
    std::optional<Locations> TryGet(std::span<const std::string> assetPaths, const TypeInfo* type);
    /// An unknown id leaves its slot null.
    std::optional<Locations> TryGet(std::span<const int> ids, const TypeInfo* type);
};

/// Answers from the manifest, and caches each location.
class AssetLocator final : public ILocator {
public:
    LocationPtr TryGetAsset(std::string_view assetPath, const TypeInfo* type) override;
    LocationPtr TryGetBundle(std::string_view bundle) override;
    const std::string* ShortToFullPath(int id) const override;
    const std::string* ShortToFullPath(std::string_view shortPath) const override;
    void Recycle(std::string_view assetPath) override;
    void Init() override { LocationDic.clear(); }

    // One location, as the list that an array request takes.
    std::optional<Locations> TryGetList(std::string_view assetPath, const TypeInfo* type);
    std::optional<Locations> TryGetList(int id, const TypeInfo* type);

private:
    LocationPtr Remember(Location location);

    /// The keys are the locations' own names.
    RecyclingMap<std::string_view, LocationPtr, StringHash> LocationDic;
};

/// Assets outside the manifest cannot be located: every operation raises an `Error`, so no map may hold it.
class PersistentLocator final : public ILocator {
public:
    LocationPtr TryGetAsset(std::string_view, const TypeInfo*) override { Refuse(); }
    LocationPtr TryGetBundle(std::string_view) override { Refuse(); }
    const std::string* ShortToFullPath(int) const override { Refuse(); }
    const std::string* ShortToFullPath(std::string_view) const override { Refuse(); }
    void Recycle(std::string_view) override { Refuse(); }
    void Init() override { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw Error("PersistentLocator is not implemented"); }
};

/// Asks its locators in the order they were added; the first answer counts.
class LocatorMap {
public:
    void AddLocator(std::unique_ptr<ILocator> locator) { _locators.push_back(std::move(locator)); }

    LocationPtr GetLocation(std::string_view assetPath, const TypeInfo* type);
    LocationPtr GetLocation(int id, const TypeInfo* type);
    std::optional<Locations> GetLocation(std::span<const std::string> assetPaths, const TypeInfo* type);
    std::optional<Locations> GetLocation(std::span<const int> ids, const TypeInfo* type);
    const std::string* ShortToFullPath(std::string_view shortPath);
    const std::string* ShortToFullPath(int id);

    void Recycle(std::string_view assetPath);
    void Init();

private:
    template <class Ask>
    std::invoke_result_t<Ask, ILocator&> FirstAnswer(Ask ask);

    std::vector<std::unique_ptr<ILocator>> _locators;
};

/// Names texts by number, for `ResourceManager::AsyncLoadAsset`.
class StringMapping {
public:
    static StringMapping& Instance();

    void AddBind(const std::string& text, int id);
    /// 0 for an unknown text.
    int StringToID(std::string_view text) const;
    /// Null for an unknown id.
    const std::string* IDToString(int id) const;

private:
    std::unordered_map<int, std::string> IDString;
    StringMap<int> stringID;
};

}  // namespace Tessel
