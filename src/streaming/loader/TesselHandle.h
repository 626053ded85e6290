#pragma once

#include <unordered_map>

#include "streaming/loader/AssetTessel.h"
#include "streaming/resources/LoadTypes.h"

namespace Tessel {

/// One load request on its way through the loader. A single request has one item, an array request any number.
class TesselHandle {
public:
    struct Item {
        /// Null for an id that the manifest does not know; the item then stays empty.
        LocationPtr location;
        /// The location's when the request was made; null for none.
        const TypeInfo* type;
        /// From the moment the request is started.
        AssetTesselPtr abTessel;
        /// The request holds one count of `abTessel`. An instance takes it over and a cancelled request gives it back,
        /// each clearing this; a delivered asset leaves it set, and the count stays for the receiver's release.
        bool counted = false;
        Ref<Object> asset;
        /// The instance, for an instantiation request.
        Ref<Object> Result;
    };

    /// From the pool, with the next uid.
    static std::unique_ptr<TesselHandle> Create(std::span<const LocationPtr> locations, bool isArray);
    /// Back to the pool, where it keeps the room for its items.
    static void Dispose(std::unique_ptr<TesselHandle> handle);

    /// Of the first item; empty without one.
    std::string_view mainAssetPath() const;
    std::string_view mainType() const;

    /// Every bundle of every item is usable, or no longer waited for.
    bool abDone() const;
    void AsyncLoadAllAssets() const;
    bool LoadAssetIsDone() const;
    /// What the callback receives for an item.
    const Ref<Object>& Outcome(const Item& item) const { return templateInstantiate ? item.Result : item.asset; }

    int uid = 0;
    std::vector<Item> items;
    bool isArray = false;
    /// Loads every asset of the main bundles.
    bool loadAllAssets = false;
    bool templateInstantiate = false;
    /// Cancelled.
    bool stopLoad = false;
    /// The loader's forced releases when the request took its counts: a later one has taken them all.
    int forcedReleases = 0;
    /// The entry that finds a single request by its uid while the loader holds it, kept with the handle in the pool
    /// so that a steady stream of requests allocates none.
    std::unordered_map<int, TesselHandle*>::node_type entry;
};

using TesselHandlePtr = std::unique_ptr<TesselHandle>;

}  // namespace Tessel
