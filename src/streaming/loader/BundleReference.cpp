/*
 * Owns one bundle from the start of its load until it is unloaded, with the assets taken from it.
 * `LoadBundle` either fills `assetBundle` or leaves a request that `SetAssetBundle` later turns
 * into it. Asset loads need a usable bundle and record their results in per-path uses, which live
 * as long as something counts on the path or a load is in flight. `Unload` is the common way back
 * to the empty state for retries, stops, disposal and destruction.
 */
#include "streaming/loader/BundleReference.h"

#include "engine/reflect/TypeInfo.h"
#include "packagefs/FileSystem.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/GamePath.h"
#include "packagefs/runtime/Debug.h"
#include "streaming/loader/DatabaseManager.h"
#include "streaming/loader/ResourceCache.h"

namespace Tessel {
namespace {

/// A stream that is ready may turn either kind of load into the other.
bool ShouldLoadAsync(bool isAsync, bool immediateLoad, const std::string& md5Path) {
    // With `tryImmediateLoadBundle` on, a ready stream makes an asynchronous load immediate. The
    // next line is the reverse, which `immediateLoad` forbids because synchronous mode needs its
    // result now.
    if (isAsync) return !(TesselConfig::tryImmediateLoadBundle && FileSystem::ExistStreamCache(md5Path));
    return TesselConfig::tryAsyncLoadBundle && !immediateLoad && FileSystem::ExistStreamCache(md5Path);
}

}  // namespace

bool BundleReference::AssetUse::Holds(const TypeInfo& type) const {
    return asset && asset->GetType().IsA(type);
}

BundleReference::BundleReference(std::string name) : bundleName(std::move(name)) {
    ++Count;
}

BundleReference::~BundleReference() {
    if (!disposed_) --Count;
    Unload(false);
}

bool BundleReference::LoadBundle(bool isAsync, bool immediateLoad) {
    // Drops what an earlier attempt left behind, so that a retry does not leak a stream or leave
    // the count of loads in flight too high.
    Unload(TesselConfig::bundleUnload);
    const std::string md5Path = DatabaseManager::SearchPathMD5(bundleName);
    const std::optional<std::string> loose = FindLooseFile(GamePath::persistentAssetBundles(), bundleName);
    if (ShouldLoadAsync(isAsync, immediateLoad, md5Path)) {
        asyncReqBundle =
            loose ? AssetBundle::LoadFromFileAsync(*loose) : FileSystem::LoadAssetBundleAsync(md5Path, fileStream);
        // Counted only if there is a request. Without one the result is still false, but
        // `IsLoading` stays false too, so the loader's next tick tries again.
        if (asyncReqBundle) ++asyncReqBundleCount;
        return false;
    }
    assetBundle = loose ? AssetBundle::LoadFromFile(*loose) : FileSystem::LoadAssetBundleStream(md5Path, fileStream);
    // The packages report their own damage. Unreported, a loose file would hide the sound bundle at every launch.
    if (loose && !assetBundle) Config::SetClean(*loose);
    return true;
}

void BundleReference::SetAssetBundle() {
    if (!asyncReqBundle) return;
    --asyncReqBundleCount;
    // The exchange clears the request, so a second call returns early and cannot lower the count
    // twice.
    assetBundle = std::exchange(asyncReqBundle, nullptr)->Bundle();
}

void BundleReference::StopLoading() {
    Unload(false);
}

void BundleReference::Unload(bool withObjects) {
    // Takes in a load still in flight first, so its bundle is unloaded below and its slot is given
    // back.
    SetAssetBundle();
    // Each mark is cleared along with its request; a mark left set would keep
    // `StartAsyncLoadAsset` from ever asking for that path again.
    for (const auto& [use, request] : reqAssets) use->requested = false;
    reqAssets.clear();
    reqAllAssets = nullptr;
    // The bundle goes before its stream, since it may have been reading from it.
    if (const Ref<AssetBundle> bundle = std::exchange(assetBundle, nullptr)) bundle->Unload(withObjects);
    if (fileStream) std::exchange(fileStream, nullptr)->Close();
}

BundleReference::Uses::iterator BundleReference::UseOf(const SharedName& path) {
    const auto [entry, added] = uses_.try_emplace(*path);
    // The map's key is only a view of the path's text. Storing the shared name in the entry keeps
    // that text alive as long as the key.
    if (added) entry->second.path = path;
    return entry;
}

Ref<Object> BundleReference::Load(const SharedName& path, const TypeInfo& type) {
    if (!assetBundle) return nullptr;
    AssetUse& use = UseOf(path)->second;
    // If the use holds a texture and a sprite is wanted, the asset is loaded again and replaces
    // the texture in the record.
    if (use.Holds(type)) return use.asset;
    Ref<Object> asset = assetBundle->LoadAsset(*path, type);
    if (asset) use.asset = asset;
    return asset;
}

void BundleReference::StartAsyncLoadAsset(const SharedName& path, const TypeInfo& type) {
    // The bundle must be usable here, as it is dereferenced without a check; `AssetTessel` tests
    // `abDone` before it calls.
    AssetUse& use = UseOf(path)->second;
    // The mark is set only if the asset is not held yet. While it is set, a request for another
    // type of the same path starts nothing either.
    if (use.Holds(type) || std::exchange(use.requested, true)) return;
    reqAssets.emplace_back(&use, assetBundle->LoadAssetAsync(*path, type));
}

void BundleReference::AsyncLoadAll() {
    reqAllAssets = assetBundle->LoadAllAssetsAsync();
}

bool BundleReference::TickLoad() {
    if (reqAllAssets) {
        if (!reqAllAssets->IsDone()) return false;
        allAsset = std::exchange(reqAllAssets, nullptr)->AllAssets();
    }
    // Newest first, since that is the one least likely to be done.
    for (; !reqAssets.empty(); reqAssets.pop_back()) {
        const auto& [use, request] = reqAssets.back();
        // Stops at the first unfinished load. Those already popped stay collected, and the next
        // call goes on from here.
        if (!request->IsDone()) return false;
        use->requested = false;
        use->asset = request->Asset();
    }
    return true;
}

void BundleReference::BundleRefCount(int change, const SharedName& assetPath) {
    referenceCount += change;
    const auto use = UseOf(assetPath);
    // With two assets in use, releasing one lowers the bundle's count from 2 to 1 and only that
    // path's use reaches 0.
    if ((use->second.count += change) != 0) return;
    // Moved out first, because the use may be erased before the asset is handed to the cache.
    const Ref<Object> asset = std::move(use->second.asset);
    // A load in flight records its asset in the use when it is done.
    if (!use->second.requested) uses_.erase(use);
    if (asset) ResourceCache::UnloadBundleReference(asset);
}

void BundleReference::Dispose() {
    if (std::exchange(disposed_, true)) return Debug::LogError("BundleReference destroy error");
    --Count;
    // Must come before the uses are cleared, since the pending requests point into them and
    // `Unload` writes through those pointers.
    Unload(TesselConfig::bundleUnload);
    uses_.clear();
    allAsset.clear();
    // Keeps a disposed reference from matching the count of 0 that the loader's clean looks for.
    referenceCount = -1;
}

}  // namespace Tessel
