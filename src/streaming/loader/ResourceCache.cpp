/*
 * Keeps the books on loaded assets, instances and pinned bundles in one shared object. StoreAsset
 * files an asset under its instance id and its path, both leading to the same counted reference;
 * the ReleaseAsset overloads end in ReleaseReference, which drops both records at 0. Instances are
 * recorded apart, and their counts come back through TickCleanGameObject, not at the moment of
 * destruction.
 */
#include "streaming/loader/ResourceCache.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/object/TextAsset.h"
#include "packagefs/runtime/Lookup.h"
#include "packagefs/runtime/TesselConfig.h"

namespace Tessel {

ResourceCache& ResourceCache::Instance() {
    return Immortal<ResourceCache>();
}

void ResourceCache::Reset() {
    // The old records are moved into a local, so the shared cache is already empty when they are
    // destroyed at the end of the function.
    const ResourceCache dropped = std::exchange(Instance(), {});
}

void ResourceCache::StoreAsset(const Ref<Object>& asset, const AssetTesselPtr& reference) {
    if (!asset || !assetDic.try_emplace(asset->InstanceId(), AssetRecord{asset, reference}).second) return;
    // The key is a view of the reference's own path, which the record keeps alive. If a texture
    // with id 10 and then a sprite with id 11 come from one path, instanceId is 10 and otherIds
    // holds 11.
    const auto [entry, added] = path2StreamDic.try_emplace(reference->assetPath, reference, asset->InstanceId());
    if (!added) entry->second.otherIds.push_back(asset->InstanceId());
}

bool ResourceCache::ReleaseAsset(const Ref<Object>& asset, int num) {
    return asset && ReleaseAsset(asset->InstanceId(), num);
}

bool ResourceCache::ReleaseAsset(std::string_view path, int num) {
    const PathRecord* record = Lookup(path2StreamDic, path);
    return record && ReleaseAsset(record->instanceId, num);
}

bool ResourceCache::ReleaseAsset(int instanceId, int num) {
    const AssetRecord* record = Lookup(assetDic, instanceId);
    if (!record || num == 0) return false;
    ReleaseReference(record->reference, num);
    return true;
}

// Taken by value because callers pass the reference held in a record, and Forget erases that
// record while the reference is still in use.
void ResourceCache::ReleaseReference(AssetTesselPtr reference, int num) {
    reference->AddRefCount(num);
    if (reference->ReferenceCount() == 0) Forget(*reference);
}

void ResourceCache::Forget(const AssetTessel& reference) {
    // Extracting keeps the ids readable while their entries in assetDic go. A reference that was
    // forgotten before has no record, so a second call does nothing.
    const auto record = path2StreamDic.extract(reference.assetPath);
    if (!record) return;
    assetDic.erase(record.mapped().instanceId);
    for (const int instanceId : record.mapped().otherIds) assetDic.erase(instanceId);
}

int ResourceCache::GetRefCount(const Ref<Object>& asset) const {
    const AssetRecord* record = asset ? Lookup(assetDic, asset->InstanceId()) : nullptr;
    return record ? record->reference->ReferenceCount() : 0;
}

void ResourceCache::StoreGameObject(const Ref<Object>& instance, const Ref<Object>& original,
                                    const AssetTesselPtr& reference) {
    go2asset[instance] = {original, reference};
}

bool ResourceCache::ReleaseGameObject(const Ref<Object>& instance) {
    if (TesselConfig::destroyImmediate) {
        DestroyImmediate(instance);
    } else {
        Destroy(instance);
    }
    return false;
}

Ref<Object> ResourceCache::GetGameObjectOfAsset(const Ref<Object>& instance) const {
    const InstanceRecord* record = Lookup(go2asset, instance);
    return record ? record->original : nullptr;
}

void ResourceCache::TickCleanGameObject(bool forceCleanAll) {
    if (forceCleanAll) ForceCleanStore();
    // Taken out first, since destroying one runs its components, which may come back here.
    std::vector<decltype(go2asset)::node_type> removeGameObjects;
    for (auto entry = go2asset.begin(); entry != go2asset.end();) {
        // The iterator is moved on first, since extracting an entry invalidates the iterators to
        // it but not the others.
        const auto current = entry++;
        if (forceCleanAll || !current->first) removeGameObjects.push_back(go2asset.extract(current));
    }
    for (const auto& removed : removeGameObjects) {
        if (TesselConfig::bundleUnload) ReleaseGameObject(removed.key());
        const AssetTesselPtr& reference = removed.mapped().reference;
        // A count that is already 0 is left alone, as another release would take it below 0.
        if (reference->ReferenceCount() != 0) ReleaseReference(reference, -1);
    }
}

void ResourceCache::UnloadBundleReference(const Ref<Object>& asset) {
    if (Cast<SceneObject>(asset) || Cast<Component>(asset)) return;
    if (TesselConfig::unloadAsset || Cast<TextAsset>(asset)) DestroyImmediate(asset);
}

void ResourceCache::SetStoreList(std::span<const std::string> bundleNames) {
    storeHash = {bundleNames.begin(), bundleNames.end()};
}

void ResourceCache::Pin(const BundleReferencePtr& bundle) {
    bundle->BundleRefCount(+1);
    storeDic[bundle->bundleName] = bundle;
}

void ResourceCache::ForceCleanStore() {
    // The pins are moved out before their counts drop, so storeDic is already empty while
    // BundleRefCount runs.
    for (const auto& [name, bundle] : std::exchange(storeDic, {})) bundle->BundleRefCount(-1);
    storeHash.clear();
}

}  // namespace Tessel
