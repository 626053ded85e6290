#pragma once

#include "engine/object/TextAsset.h"
#include "streaming/loader/TesselLoader.h"
#include "streaming/resources/Locators.h"

namespace Tessel {

/// Owns the locator map and the loader, turns full paths and manifest ids into requests, and routes each result to the
/// callback that was registered for it, or else to the default one.
class TesselManager {
public:
    static TesselManager& Instance();

    /// Replaces the locator map and the loader. The callbacks stay.
    void Init();
    /// Raises an `Error` before `Init`.
    Ref<TesselLoader> GetLoader() const;

    /// Queues one request, and gives its id or `kNoRequest`. `resID` is a path, an id, or a list of either. A null type
    /// asks for none, and the request comes back empty.
    template <class Key>
    int LoadAsync(const Key& resID, const TypeInfo* type, AsyncPriority priority) {
        return Request(locatorMap.GetLocation(resID, type), priority, false);
    }
    template <class Key>
    int AsyncLoadInstantiate(const Key& resID, const TypeInfo* type, AsyncPriority priority) {
        return Request(locatorMap.GetLocation(resID, type), priority, true);
    }
    bool StopLoad(int id) { return loader && loader->StopLoad(id); }

    Ref<Object> ImmediateLoad(std::string_view assetPath, const TypeInfo* type);
    Ref<TextAsset> LoadText(std::string_view assetPath);
    /// Leaves no reference behind for a text asset.
    std::optional<Bytes> LoadBytes(std::string_view assetPath);
    /// Gives back one reference. False for an asset that the cache does not hold.
    static bool ReleaseAsset(const Ref<Object>& asset);
    /// Destroys an instance that the loader made; its template's reference goes in the next cleaning pass. Always
    /// false.
    static bool ReleaseGameObject(const Ref<Object>& instance);
    /// Always `kNoRequest`.
    static int GetAsset() { return kNoRequest; }
    /// Not supported: raises an `Error`. A bundle is loaded with the first asset that needs it.
    [[noreturn]] static void LoadBundleAsync(std::string_view bundle);

    void SetLoadedCallBack(CallBackObject action) { single_.fallback = std::move(action); }
    void SetLoadedCallBackArray(CallBackObjectArray action) { array_.fallback = std::move(action); }
    /// Each raises an `Error` when the request has a callback already.
    void RegisterCallBack(int handleId, CallBackObject callBack) { single_.Register(handleId, std::move(callBack)); }
    void RegisterCallBackArray(int handleId, CallBackObjectArray callBack) {
        array_.Register(handleId, std::move(callBack));
    }

    /// The overrides of a request, until it is delivered.
    InstantiateInfo GetInstantiateInfo(int id) const;
    void SetInstantiateInfo(int id, const InstantiateInfo& info) { InstantiateInfoDic[id].Merge(info); }
    void DestroyInstantiateInfo(int id) { InstantiateInfoDic.erase(id); }

    LocatorMap locatorMap;

private:
    template <class Result>
    struct Routes {
        using Receiver = Callback<void(int, const Result&)>;

        void Register(int id, Receiver receiver) {
            if (!oneShots.emplace(id, std::move(receiver)).second)
                throw Error(Format("Request {0} has a callback already", id));
        }
        void operator()(int id, const Result& result) {
            const auto found = oneShots.find(id);
            if (found == oneShots.end()) return fallback(id, result);
            found->second(id, result);
            oneShots.erase(id);
        }

        std::unordered_map<int, Receiver> oneShots;
        Receiver fallback;
    };

    int Request(const LocationPtr& location, AsyncPriority priority, bool instantiate);
    int Request(const std::optional<Locations>& locations, AsyncPriority priority, bool instantiate);

    Ref<TesselLoader> loader;
    Routes<Ref<Object>> single_;
    Routes<std::vector<Ref<Object>>> array_;
    std::unordered_map<int, InstantiateInfo> InstantiateInfoDic;
};

/// The asset types that the library itself asks for, each named after the type it holds.
struct TypeMapping {
    static const TypeMapping& Instance();

    static const TypeInfo& TextAsset();
    static const TypeInfo& Texture();
    static const TypeInfo& Object();
    static const TypeInfo& SceneObject();
    static const TypeInfo& AudioClip();
    static const TypeInfo& AssetBundle();
};

/// Ticks the manager's loader. When it goes, so does everything that was loaded.
class TesselComponent : public Component {
public:
    static TesselComponent& GetInstance();

protected:
    void OnDestroy() override;

private:
    void OnFrame() override;
    void OnLateFrame() override;

    static inline Ref<TesselComponent> instance;
};

}  // namespace Tessel
