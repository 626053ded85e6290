/*
 * Carries one load request, from a pooled object that is filled by Create and emptied by Dispose,
 * and answers for all its items at once. The loader first waits for abDone, then calls
 * AsyncLoadAllAssets, then waits for LoadAssetIsDone.
 */
#include "streaming/loader/TesselHandle.h"

#include <algorithm>

#include "engine/reflect/TypeInfo.h"
#include "packagefs/runtime/CacheFactory.h"

namespace Tessel {
namespace {

/// A forced cleanup disposes asset references under the requests that it cancels.
bool IsLoadable(const TesselHandle::Item& item) {
    return item.abTessel && !item.abTessel->IsDisposed();
}

}  // namespace

TesselHandlePtr TesselHandle::Create(std::span<const LocationPtr> locations, bool isArray) {
    TesselHandlePtr handle = CacheFactory<TesselHandle>::New();
    handle->uid = GUID::GetUID();
    handle->isArray = isArray;
    // A null location still gets an item, so the results of an array request keep the positions of
    // its locations.
    for (const LocationPtr& location : locations)
        handle->items.push_back({location, location ? location->type : nullptr});
    return handle;
}

void TesselHandle::Dispose(TesselHandlePtr handle) {
    // Clearing before the move keeps the capacity of the vector. Everything but items and entry
    // falls back to its default, so no flag of this request reaches the next user of the handle.
    handle->items.clear();
    *handle = {.items = std::move(handle->items), .entry = std::move(handle->entry)};
    CacheFactory<TesselHandle>::Recycle(std::move(handle));
}

std::string_view TesselHandle::mainAssetPath() const {
    return items.empty() || !items.front().location ? std::string_view() : items.front().location->assetPath;
}

std::string_view TesselHandle::mainType() const {
    return items.empty() || !items.front().type ? std::string_view() : items.front().type->Name();
}

bool TesselHandle::abDone() const {
    // An item without a reference, or with a disposed one, counts as done; otherwise it would hold
    // up the whole request for good. No items at all also gives true.
    return std::ranges::all_of(items, [](const Item& item) { return !IsLoadable(item) || item.abTessel->abDone(); });
}

void TesselHandle::AsyncLoadAllAssets() const {
    for (const Item& item : items) {
        // An item of no type asks for nothing.
        if (IsLoadable(item) && item.type) item.abTessel->StartAsyncLoad(*item.type, loadAllAssets);
    }
}

bool TesselHandle::LoadAssetIsDone() const {
    return std::ranges::all_of(
        items, [](const Item& item) { return !item.abTessel || item.abTessel->loadAssetAsyncIsDone(); });
}

}  // namespace Tessel
