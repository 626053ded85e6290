/*
 * Publishes the resource manager and its enums to the reflection layer under the names that
 * scripts use. `RegisterResourceTypes` hands over the classes and lists the enum values, while
 * `Describe` fills in the manager's members through four helpers that add to the same type object.
 * The names are plain strings, so renaming a C++ member does not change what scripts see, and a
 * new member stays invisible until it is added here.
 */
#include "streaming/resources/ResourceTypes.h"

#include "engine/reflect/Type.h"
#include "streaming/resources/ResLoad.h"
#include "streaming/resources/ResourceManager.h"
#include "streaming/resources/TesselManager.h"

namespace Tessel {
namespace {

using Self = ResourceManager;
using Path = std::string_view;

// Fields are given by address, so they refer to the live static variables and not to copies.
// `defaultLoad` is a function in C++, hence the pair of lambdas: the getter returns a copy of the
// `Ref`, and the setter assigns through the reference, after a first context has been made if
// there was none. Properties with a getter alone, such as `assetCount`, offer no way to set them.
void DescribeState(Type<Self>& type) {
    type.Property(
            "defaultLoad", [] { return Self::defaultLoad(); },
            [](Ref<ResLoad> context) { Self::defaultLoad() = context; })
        .Field("CurrentCallBackType", &Self::CurrentCallBackType)
        .Field("onOpAction", &Self::onOpAction)
        .Field("loadCallBack", &Self::loadCallBack)
        .Field("LuaGC", &Self::LuaGC)
        .Field("isInited", &Self::isInited)
        .Field("error", &Self::error)
        .Field("errorMsg", &Self::errorMsg)
        .Field("mode", &Self::mode)
        .Property("BundleMode", &Self::BundleMode)
        .Property("fileError", &Self::fileError)
        .Property("assetCount", &Self::assetCount)
        .Function("Initialize", &Self::Initialize)
        .Function("ReInit", &Self::ReInit)
        .Function("IsInited", &Self::IsInited)
        .Function("SetLoadedCallBack", &Self::SetLoadedCallBack)
        .Function("SetLoadedCallBackArray", &Self::SetLoadedCallBackArray)
        .Function("OnAction", &Self::OnAction)
        .Function("LogActiveCount", &Self::LogActiveCount)
        .Function("SetTypeID", &Self::SetTypeID)
        .Function("GetTypeID", &Self::GetTypeID);
}

void DescribePaths(Type<Self>& type) {
    // The C++ function changes its argument in place, while scripts pass the input and the output
    // apart. The path is therefore copied into `realPath` first and resolved there. For an unknown
    // path the result is false and `realPath` holds the input unchanged.
    type.Function("GetRealPath", [](Path path, std::string& realPath) { return Self::GetRealPath(realPath = path); })
        .Function("ShortToFullPath", Overload<Path, std::string&>(&Self::ShortToFullPath))
        .Function("ShortToFullPath", Overload<int, std::string&>(&Self::ShortToFullPath))
        .Function("GetMD5", &Self::GetMD5)
        .Function("SearchFilePath", &Self::SearchFilePath)
        .Function("SearchPathMD5", &Self::SearchPathMD5)
        .Function("GetPersistentFile", &Self::GetPersistentFile)
        .Function("GetStreamRootFile", &Self::GetStreamRootFile);
}

// Several entries share one name and differ in their parameters. `Overload` picks the function by
// its parameter list, since the bare address of an overloaded name is ambiguous. `LoadAsset` also
// has a template form, so lambdas select the wanted one by an ordinary call. A function pointer
// carries no default arguments, so the default priority of `LoadAssetCo` is not part of what is
// registered.
void DescribeLoads(Type<Self>& type) {
    type.Function("AsyncLoadAsset", Overload<Path, const TypeInfo&, AsyncPriority>(&Self::AsyncLoadAsset))
        .Function("AsyncLoadAsset", Overload<Path, int, AsyncPriority>(&Self::AsyncLoadAsset))
        .Function("AsyncLoadAsset", Overload<int, const TypeInfo&, AsyncPriority>(&Self::AsyncLoadAsset))
        .Function("LoadAssetAsync", &Self::LoadAssetAsync)
        .Function("RegisterCallBack", &Self::RegisterCallBack)
        .Function("RegisterCallBackArray", &Self::RegisterCallBackArray)
        .Function("StopLoad", &Self::StopLoad)
        .Function("LoadAssetBundleAsync", &Self::LoadAssetBundleAsync)
        .Function("LoadAssetCo", &Self::LoadAssetCo)
        .Function("LoadAssetAsyncInstantiateCo", &Self::LoadAssetAsyncInstantiateCo)
        .Function("LoadAssetAsyncInstantiate", &Self::LoadAssetAsyncInstantiate)
        .Function("AsyncLoadInstantiate", Overload<Path, AsyncPriority>(&Self::AsyncLoadInstantiate))
        .Function("AsyncLoadInstantiate", Overload<Path, int, AsyncPriority>(&Self::AsyncLoadInstantiate))
        .Function("SetInstantiatePosition", &Self::SetInstantiatePosition)
        .Function("SetInstantiateScale", &Self::SetInstantiateScale)
        .Function("SetInstantiateActive", &Self::SetInstantiateActive)
        .Function("LoadAsset", [](Path path, const TypeInfo& assetType) { return Self::LoadAsset(path, assetType); })
        .Function("LoadAsset", [](Path path, int typeID) { return Self::LoadAsset(path, typeID); })
        .Function("LoadBytes", &Self::LoadBytes)
        .Function("LoadLuaBytes", &Self::LoadLuaBytes)
        .Function("PreloadAsset", &Self::PreloadAsset)
        .Function("PreloadBundle", &Self::PreloadBundle)
        .Function("AddPreLoadAsset", Overload<const std::string&>(&Self::AddPreLoadAsset))
        .Function("AddPreLoadAsset", Overload<int>(&Self::AddPreLoadAsset));
}

// The three `Release` entries differ in their first parameter: an object, an instance id or a full
// path. The second is the signed change to the count, so a script passes -1 to give back one
// reference.
void DescribeReleases(Type<Self>& type) {
    type.Function("Release", Overload<const Ref<Object>&, int>(&Self::Release))
        .Function("Release", Overload<int, int>(&Self::Release))
        .Function("Release", Overload<Path, int>(&Self::Release))
        .Function("GetRefCount", &Self::GetRefCount)
        .Function("GetGameObjectOfAsset", &Self::GetGameObjectOfAsset)
        .Function("CleanMemory", &Self::CleanMemory)
        .Function("ForceCleanup", &Self::ForceCleanup);
}

}  // namespace

// The helpers only add members and do not depend on one another, but overloads of one name are
// kept together in a single helper.
void ResourceManager::Describe(Type<ResourceManager>& type) {
    DescribeState(type);
    DescribePaths(type);
    DescribeLoads(type);
    DescribeReleases(type);
}

// Each enum value is taken from its constant, so renumbering an enum needs no change here, while a
// new value has to be added to its list by hand.
void RegisterResourceTypes() {
    Register<ResourceManager, Loader, ResLoad, ResLoadComponent, TesselComponent>();
    RegisterEnum<AsyncPriority>({{"Low", AsyncPriority::Low},
                                 {"Async", AsyncPriority::Async},
                                 {"AsyncHigh", AsyncPriority::AsyncHigh},
                                 {"Text", AsyncPriority::Text}});
    RegisterEnum<TesselMode>(
        {{"Bundle", TesselMode::Bundle}, {"Empty", TesselMode::Empty}, {"Editor", TesselMode::Editor}});
    using enum LoadCallBackType;
    // The bare names belong to `LoadCallBackType` through the `using enum` above. `Async` is thus
    // a different value from the `Async` of `AsyncPriority`, though both have the same script name
    // within their own enums. `loadCallBack` receives this type as a plain int in its third
    // argument.
    RegisterEnum<LoadCallBackType>({{"None", None},
                                    {"Async", Async},
                                    {"AsyncArray", AsyncArray},
                                    {"AsyncPrefabInstantiate", AsyncPrefabInstantiate},
                                    {"AsyncPrefabInstantiateArray", AsyncPrefabInstantiateArray},
                                    {"Release", Release},
                                    {"Cancel", Cancel}});
}

}  // namespace Tessel
