/*
 * Connects asset requests to the loader and its results to callbacks. A key becomes a location,
 * the location becomes a loader request, and the component's frame events tick the loader. A
 * result goes to the one-shot callback stored under its id, or else to the fallback. `Init` builds
 * the locator map and the loader, and can run again while the routes stay in place.
 */
#include "streaming/resources/TesselManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Immortal.h"
#include "engine/render/Texture.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"
#include "packagefs/runtime/TesselGameObject.h"
#include "streaming/loader/ResourceCache.h"
#include "streaming/resources/ResourceManager.h"

namespace Tessel {
namespace {

// Errors stop here and are logged, so a failed step does not break the frame. That includes the
// error raised while there is no loader.
void RunLoaderStep(void (TesselLoader::*step)()) {
    try {
        // Holds its own reference, so the loader outlives the step even if a callback runs `Init`
        // and replaces it.
        const Ref<TesselLoader> loader = TesselManager::Instance().GetLoader();
        (*loader.*step)();
    } catch (const std::exception& error) {
        Log::Error(WithStack(error, "\n"));
    }
}

// Sets the flag on the queued handle itself, which tells an instantiation from a plain load.
int Marked(TesselHandle& handle, bool instantiate) {
    handle.templateInstantiate = instantiate;
    return handle.uid;
}

}  // namespace

TesselManager& TesselManager::Instance() {
    return Immortal<TesselManager>();
}

void TesselManager::Init() {
    // Done while the old loader is still held, before it is replaced below.
    if (loader) loader->DropRequests();
    locatorMap = {};
    locatorMap.AddLocator(std::make_unique<AssetLocator>());
    loader = New<TesselLoader>();
    // Passed by reference: a copy of the routes would miss the callbacks registered later.
    loader->SetLoadedCallBack(CallBackObject(std::ref(single_)));
    loader->SetLoadedCallBack(CallBackObjectArray(std::ref(array_)));
    loader->Init();
}

Ref<TesselLoader> TesselManager::GetLoader() const {
    if (!loader) throw Error("The resource manager is not initialized");
    return loader;
}

int TesselManager::Request(const LocationPtr& location, AsyncPriority priority, bool instantiate) {
    // The loader is asked for only when there is a location, so an unknown asset gives
    // `kNoRequest` even before `Init`.
    return location ? Marked(GetLoader()->RequestSyncLoad(location, priority), instantiate) : kNoRequest;
}

int TesselManager::Request(const std::optional<Locations>& locations, AsyncPriority priority, bool instantiate) {
    return locations ? Marked(GetLoader()->RequestSyncLoad(*locations, priority), instantiate) : kNoRequest;
}

Ref<Object> TesselManager::ImmediateLoad(std::string_view assetPath, const TypeInfo* type) {
    const LocationPtr location = locatorMap.GetLocation(assetPath, type);
    return location ? GetLoader()->ImmediateLoad(location, type) : nullptr;
}

Ref<TextAsset> TesselManager::LoadText(std::string_view assetPath) {
    return Cast<TextAsset>(ImmediateLoad(assetPath, &TypeMapping::TextAsset()));
}

bool TesselManager::ReleaseAsset(const Ref<Object>& asset) {
    return ResourceCache::Instance().ReleaseAsset(asset, -1);
}

bool TesselManager::ReleaseGameObject(const Ref<Object>& instance) {
    return ResourceCache::ReleaseGameObject(instance);
}

void TesselManager::LoadBundleAsync(std::string_view bundle) {
    throw Error(Format("TesselManager.LoadBundleAsync({0}) is not implemented", bundle));
}

std::optional<Bytes> TesselManager::LoadBytes(std::string_view assetPath) {
    const Ref<TextAsset> text = LoadText(assetPath);
    if (!text) return std::nullopt;
    // Copied out before the release, after which the asset may be unloaded.
    Bytes bytes = text->Content();
    ReleaseAsset(text);
    return bytes;
}

InstantiateInfo TesselManager::GetInstantiateInfo(int id) const {
    // A lookup without insertion, so asking about an unknown id leaves no empty entry behind.
    const InstantiateInfo* info = Lookup(InstantiateInfoDic, id);
    return info ? *info : InstantiateInfo();
}

TesselComponent& TesselComponent::GetInstance() {
    // Fetched on first use and kept for later calls.
    if (!instance) instance = TesselGameObject::GetComponent<TesselComponent>();
    return *instance;
}

void TesselComponent::OnFrame() {
    RunLoaderStep(&TesselLoader::Tick);
}

void TesselComponent::OnLateFrame() {
    RunLoaderStep(&TesselLoader::LateTick);
}

void TesselComponent::OnDestroy() {
    // Both flags are needed, since the forced unload takes effect only in an immediate pass.
    ResourceManager::ForceCleanup(true, true);
}

const TypeMapping& TypeMapping::Instance() {
    static const TypeMapping instance;
    return instance;
}

const TypeInfo& TypeMapping::TextAsset() {
    // The type is qualified because inside this struct the bare name means the function.
    return TypeOf<Vessa::TextAsset>();
}

const TypeInfo& TypeMapping::Texture() {
    return TypeOf<Vessa::Texture>();
}

const TypeInfo& TypeMapping::Object() {
    return TypeOf<Vessa::Object>();
}

const TypeInfo& TypeMapping::SceneObject() {
    return TypeOf<Vessa::SceneObject>();
}

const TypeInfo& TypeMapping::AudioClip() {
    return TypeOf<Vessa::AudioClip>();
}

const TypeInfo& TypeMapping::AssetBundle() {
    return TypeOf<Vessa::AssetBundle>();
}

}  // namespace Tessel
