/*
 * Turns the calls of scripts and game code into work for the manager, the cache and the database.
 * A path is first brought to its full form, then handed to the manager's loader, and the request
 * id that comes back is tied to a callback. Type ids, the default context and the overrides for
 * the next instance live in one shared state, so what one call leaves there is picked up by a
 * later one. `Initialize` must run before a load that finds its asset, since the manager raises an
 * error while it has no loader.
 */
#include "streaming/resources/ResourceManager.h"

#include "engine/base/Immortal.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/LowMemory.h"
#include "packagefs/FileSystem.h"
#include "packagefs/paths/Config.h"
#include "packagefs/runtime/Debug.h"
#include "packagefs/runtime/Lookup.h"
#include "streaming/loader/DatabaseManager.h"
#include "streaming/loader/ResourceCache.h"
#include "streaming/resources/ResLoad.h"
#include "streaming/resources/TesselManager.h"

namespace Tessel {
namespace {

constexpr std::string_view PREFIX_PATH = kAssetRoot;

struct FacadeState {
    // Empty until `defaultLoad` is first called. A null `Ref` assigned later still counts as set,
    // so no new context is made in its place.
    std::optional<Ref<ResLoad>> defaultLoad;
    // Holds bare pointers, so a bound type has to outlive its entry.
    std::unordered_map<int, const TypeInfo*> typeID;
    /// For the next instantiation request.
    InstantiateInfo pendingOverrides;
    /// Where prefixed paths are put together, so that resolving one allocates nothing.
    std::string prefixed;
    // Kept apart from `isInited`, which scripts can reach: setting that flag back must not add the
    // event handlers a second time.
    bool subscribed = false;
};

FacadeState& State() {
    return Immortal<FacadeState>();
}

TesselManager& Manager() {
    return TesselManager::Instance();
}

/// The full form of `path`, valid until the next call. An unknown path is logged.
std::optional<std::string_view> Resolve(std::string_view path) {
    // The order decides which asset wins: an existing path is taken as it is, then a short name,
    // and last the path under the asset root, so "UI/a.prefab" is tried as
    // "Assets/AssetsPackage/UI/a.prefab". The view returned may point into the argument, the
    // locator map or the shared buffer.
    if (DatabaseManager::ExistAssetPath(path)) return path;
    if (const std::string* full = Manager().locatorMap.ShortToFullPath(path)) return *full;
    const std::string& prefixed = State().prefixed.assign(PREFIX_PATH).append(path);
    if (DatabaseManager::ExistAssetPath(prefixed)) return prefixed;
    Debug::LogError(Format("资源不存在{0}", path));
    return std::nullopt;
}

/// An unknown path may still name a bundle.
std::string_view ResolveOrKeep(std::string_view path) {
    // The miss has been logged by now, even if the locator then accepts the path.
    return Resolve(path).value_or(path);
}

/// Null for an id that is not bound: such a load asks for no type, and finds nothing.
const TypeInfo* TypeOfId(int id) {
    const TypeInfo* type = nullptr;
    // The returned flag can be ignored, because a miss writes null into `type`.
    ResourceManager::GetTypeID(id, type);
    return type;
}

// Ties `action` to a request that was just made. Without a request there will be no delivery to
// wait for, so the action runs here with a null object; otherwise it is stored under the id.
int WithCallBack(int id, CallBackObject action) {
    if (id == kNoRequest) {
        action(kNoRequest, nullptr);
    } else {
        Manager().RegisterCallBack(id, std::move(action));
    }
    return id;
}

// Clears `result` on a miss, so that no earlier content passes for an answer.
bool Assign(const std::string* found, std::string& result) {
    result = found ? *found : "";
    return found != nullptr;
}

}  // namespace

// Gives a reference to the stored `Ref`, which is how the script property replaces the context.
Ref<ResLoad>& ResourceManager::defaultLoad() {
    if (!State().defaultLoad) State().defaultLoad = New<ResLoad>();
    return *State().defaultLoad;
}

bool ResourceManager::fileError() {
    return Config::fileError;
}

int ResourceManager::assetCount() {
    return ResourceCache::Instance().assetCount();
}

// May be called again: the one-time settings are skipped, while the manager gets a new loader. The
// component comes last, so that its frames find a loader to tick.
void ResourceManager::Initialize() {
    if (!std::exchange(isInited, true)) TesselConfig::SetGCIncremental(true);
    // A second subscription would run the handlers twice for one event. The memory warning goes
    // through `CleanMemory`, so it does nothing while `TesselConfig::cleanMemory` is off.
    if (!std::exchange(State().subscribed, true)) {
        LowMemory::OnWarning.Add([] { CleanMemory(true); });
        AssetBundle::OnDamaged.Add([](const std::string& text) { Config::SetClean(text); });
    }
    Manager().Init();
    TesselComponent::GetInstance();
}

void ResourceManager::ReInit() {
    DatabaseManager::InitStream();
}

bool ResourceManager::IsInited() {
    return isInited;
}

void ResourceManager::SetLoadedCallBack() {
    // `loadCallBack` and the callback type are read at delivery, not here, so a script may replace
    // its callback later without calling this again.
    Manager().SetLoadedCallBack(
        [](int id, const Ref<Object>& object) { loadCallBack(id, object, static_cast<int>(CurrentCallBackType)); });
}

void ResourceManager::SetLoadedCallBackArray(CallBackObjectArray action) {
    Manager().SetLoadedCallBackArray(std::move(action));
}

void ResourceManager::LogActiveCount() {
    Log::Info(Format("BundleReference.Count:{0}", BundleReference::Count));
    Log::Info(Format("AssetTessel.Count:{0}", AssetTessel::Count));
    Log::Info(Format("TesselConfig.BundleStreamCount:{0}", TesselConfig::BundleStreamCount));
}

bool ResourceManager::GetRealPath(std::string& path) {
    const std::optional<std::string_view> full = Resolve(path);
    // The new string is built before the assignment, because the view may point into `path`
    // itself.
    if (full) path = std::string(*full);
    return full.has_value();
}

bool ResourceManager::ShortToFullPath(std::string_view shortPath, std::string& fullPath) {
    return Assign(Manager().locatorMap.ShortToFullPath(shortPath), fullPath);
}

bool ResourceManager::ShortToFullPath(int id, std::string& fullPath) {
    return Assign(Manager().locatorMap.ShortToFullPath(id), fullPath);
}

std::string ResourceManager::GetMD5(const std::string& file) {
    return FileSystem::Instance().GetMd5(file);
}

std::string ResourceManager::SearchFilePath(const std::string& fileName) {
    // Starts empty, and that is what the caller gets if the search leaves it untouched.
    std::string path;
    DatabaseManager::SearchFilePath(fileName, path);
    return path;
}

std::string ResourceManager::SearchPathMD5(const std::string& fileName) {
    return DatabaseManager::SearchPathMD5(fileName);
}

// Only joins the two parts; whether the file exists is not checked.
std::string ResourceManager::GetPersistentFile(const std::string& fileName) {
    return Config::persistentRoot() + "/" + fileName;
}

std::string ResourceManager::GetStreamRootFile(const std::string& fileName) {
    return TesselConfig::streamRoot() + "/" + fileName;
}

int ResourceManager::LoadAssetAsync(std::string_view path, const TypeInfo& type, AsyncPriority priority,
                                    CallBackObject action) {
    return WithCallBack(AsyncLoadAsset(path, type, priority), std::move(action));
}

int ResourceManager::LoadAssetAsyncInstantiate(std::string_view path, AsyncPriority priority, CallBackObject action) {
    return WithCallBack(AsyncLoadInstantiate(path, priority), std::move(action));
}

int ResourceManager::AsyncLoadAsset(std::string_view path, const TypeInfo& type, AsyncPriority priority) {
    const std::optional<std::string_view> full = Resolve(path);
    // An unknown path ends here without a request, whereas the overload that takes a type id still
    // passes it to the locator.
    return full ? Manager().LoadAsync(*full, &type, priority) : kNoRequest;
}

int ResourceManager::AsyncLoadAsset(std::string_view path, int typeID, AsyncPriority priority) {
    return Manager().LoadAsync(ResolveOrKeep(path), TypeOfId(typeID), priority);
}

// Goes through the path overload, so the mapped string may itself be a short name. An id without a
// string gives `kNoRequest` with no log entry from here.
int ResourceManager::AsyncLoadAsset(int id, const TypeInfo& type, AsyncPriority priority) {
    const std::string* path = StringMapping::Instance().IDToString(id);
    return path ? AsyncLoadAsset(*path, type, priority) : kNoRequest;
}

int ResourceManager::AsyncLoadInstantiate(std::string_view path, AsyncPriority priority) {
    const int id = Manager().AsyncLoadInstantiate(ResolveOrKeep(path), &TypeMapping::SceneObject(), priority);
    InstantiateInfo& overrides = State().pendingOverrides;
    // The overrides are taken only by a request that was queued, and are reset in the same step.
    // If a position of (1, 2, 3) is set and the next request fails, the position stays and goes to
    // the first one that succeeds; the one after that starts with none.
    if (id != kNoRequest && !overrides.IsEmpty()) Manager().SetInstantiateInfo(id, std::exchange(overrides, {}));
    return id;
}

int ResourceManager::AsyncLoadInstantiate(std::string_view path, int typeID, AsyncPriority priority) {
    return Manager().AsyncLoadInstantiate(ResolveOrKeep(path), TypeOfId(typeID), priority);
}

void ResourceManager::RegisterCallBack(int handleId, CallBackObject callBack) {
    Manager().RegisterCallBack(handleId, std::move(callBack));
}

void ResourceManager::RegisterCallBackArray(int handleId, CallBackObjectArray callBack) {
    Manager().RegisterCallBackArray(handleId, std::move(callBack));
}

bool ResourceManager::StopLoad(int id) {
    return Manager().StopLoad(id);
}

Ref<Loader> ResourceManager::LoadAssetCo(std::string_view path, const TypeInfo& type, AsyncPriority priority) {
    // Has to exist before the request is made, because a load that fails at once calls the
    // receiver before `LoadAssetAsync` returns.
    Ref<Loader> loader = Loader::Create();
    LoadAssetAsync(path, type, priority, loader->Receiver());
    return loader;
}

Ref<Loader> ResourceManager::LoadAssetAsyncInstantiateCo(std::string_view path, AsyncPriority priority) {
    Ref<Loader> loader = Loader::Create();
    LoadAssetAsyncInstantiate(path, priority, loader->Receiver());
    return loader;
}

Ref<Loader> ResourceManager::LoadAssetBundleAsync(std::string_view) {
    Ref<Loader> loader = Loader::Create();
    loader->isDone = true;
    return loader;
}

// The fourth number is ignored. A position set again before the next request replaces the earlier
// one and leaves the scale and the active flag as they are.
void ResourceManager::SetInstantiatePosition(float x, float y, float z, float) {
    State().pendingOverrides.pos = Vector3{x, y, z};
}

void ResourceManager::SetInstantiateScale(float x, float y, float z, float) {
    State().pendingOverrides.scale = Vector3{x, y, z};
}

void ResourceManager::SetInstantiateActive(bool active) {
    State().pendingOverrides.active = active;
}

Ref<Object> ResourceManager::LoadAsset(std::string_view path, const TypeInfo& type) {
    return Manager().ImmediateLoad(ResolveOrKeep(path), &type);
}

Ref<Object> ResourceManager::LoadAsset(std::string_view path, int typeID) {
    return Manager().ImmediateLoad(ResolveOrKeep(path), TypeOfId(typeID));
}

std::optional<Bytes> ResourceManager::LoadBytes(std::string_view path) {
    // An own copy, because the view may point into the shared buffer, which another path resolved
    // during the load would overwrite, and the path is needed again for `Recycle`. That call is
    // made whether or not the load gave any bytes.
    const std::string full(ResolveOrKeep(path));
    std::optional<Bytes> bytes = Manager().LoadBytes(full);
    Manager().locatorMap.Recycle(full);
    return bytes;
}

void ResourceManager::Release(const Ref<Object>& asset, int num) {
    ResourceCache::Instance().ReleaseAsset(asset, num);
}

void ResourceManager::Release(int instanceId, int num) {
    ResourceCache::Instance().ReleaseAsset(instanceId, num);
}

void ResourceManager::Release(std::string_view fullPath, int num) {
    ResourceCache::Instance().ReleaseAsset(fullPath, num);
}

int ResourceManager::GetRefCount(const Ref<Object>& asset) {
    return ResourceCache::Instance().GetRefCount(asset);
}

// `asset` is overwritten in either case, so its earlier value is lost even when the result is
// false.
bool ResourceManager::GetGameObjectOfAsset(const Ref<Object>& instance, Ref<Object>& asset) {
    asset = ResourceCache::Instance().GetGameObjectOfAsset(instance);
    return asset.GetAnchor() != nullptr;
}

void ResourceManager::CleanMemory(bool immediate) {
    // This switch stops the ordinary clean only; `ForceCleanup` does not look at it.
    if (!TesselConfig::cleanMemory) return;
    const Ref<TesselLoader> loader = Manager().GetLoader();
    loader->DoLoaderOption(LoaderOption::CleanMemory);
    if (immediate) loader->TickMemoryClean();
}

void ResourceManager::ForceCleanup(bool immediate, bool forceUnload) {
    // Fetched first: without a loader this raises an error before any switch has been touched.
    const Ref<TesselLoader> loader = Manager().GetLoader();
    auto switches = std::tie(TesselConfig::unloadAsset, TesselConfig::destroyImmediate, TesselConfig::bundleUnload);
    // `switches` is a tuple of references, so the old values are copied into a tuple of plain
    // bools; a copy made with `auto` would refer to the same switches and restore nothing. The
    // guard puts them back even if the cleanup throws.
    const ScopeExit restore([&, before = std::tuple<bool, bool, bool>(switches)] { switches = before; });
    // Sets all three either way. With `forceUnload` false, a switch that was on is off during the
    // cleanup and on again afterwards.
    switches = std::tuple(forceUnload, forceUnload, forceUnload);

    loader->DoLoaderOption(LoaderOption::ForceCleanup);
    Manager().locatorMap.Init();
    // Must run before the function ends, while the switches still hold. A pass left for a later
    // frame sees the restored values.
    if (immediate) loader->TickMemoryClean();
}

void ResourceManager::PreloadAsset() {
    const ITesselDatabase::Names* names = DatabaseManager::manifest().GetPreLoadAsset();
    if (!BundleMode() || !names) return;
    for (const std::string& name : *names) {
        // A listed name may be a full path or a short one. Unlike `Resolve`, this tries no asset
        // root and logs nothing, so an unknown name is passed over.
        const std::string* path =
            DatabaseManager::ExistAssetPath(name) ? &name : Manager().locatorMap.ShortToFullPath(name);
        if (path) Manager().LoadAsync(std::string_view(*path), &TypeMapping::Object(), AsyncPriority::Low);
    }
}

void ResourceManager::PreloadBundle() {
    const ITesselDatabase::Names* names = DatabaseManager::manifest().GetPreLoadBundle();
    if (!BundleMode() || !names) return;
    // The whole list is looked up and requested in one go; with no locations, nothing is
    // requested.
    if (const auto locations = Manager().locatorMap.GetLocation(*names, &TypeMapping::AssetBundle())) {
        Manager().GetLoader()->RequestSyncLoadBundle(*locations);
    }
}

void ResourceManager::AddPreLoadAsset(const std::string& asset) {
    DatabaseManager::manifest().AddPreLoadAsset(asset);
}

void ResourceManager::AddPreLoadAsset(int id) {
    // An id that the manifest does not know is ignored.
    if (const std::string* path = DatabaseManager::manifest().ShortToAssetPath(id)) AddPreLoadAsset(*path);
}

void ResourceManager::SetTypeID(const TypeInfo& type, int id) {
    // `emplace` never replaces an entry, so the first binding survives the error. Binding id 7
    // twice raises it even when both calls name the same type.
    if (!State().typeID.emplace(id, &type).second) throw Error(Format("The type id {0} is bound already", id));
}

// Writes null to `type` on a miss, which `TypeOfId` relies on.
bool ResourceManager::GetTypeID(int id, const TypeInfo*& type) {
    const TypeInfo* const* bound = Lookup(State().typeID, id);
    type = bound ? *bound : nullptr;
    return bound != nullptr;
}

}  // namespace Tessel
