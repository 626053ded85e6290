/*
 * Runs the launch as one coroutine that starts with the component and awaits its stages in turn,
 * so that a stage can rely on what the earlier ones set up. A stage that needs an outside answer
 * subscribes first, then sends its request, and then waits for a flag. The launch ends early on a
 * resource error or when the updater has quit; otherwise it ends by starting the scripts. A
 * Watcher passes through it and logs the time between stages.
 */
#include "app/launch/GameLaunch.h"

#include "app/launch/AppSetting.h"
#include "app/launch/Watcher.h"
#include "bridge/host/NativeToVessa.h"
#include "bridge/host/VessaToNative.h"
#include "bridge/tuning/TolvexApi.h"
#include "core/config/GameConfigManager.h"
#include "core/logging/Logger.h"
#include "core/lua/LumoManager.h"
#include "core/pools/CustomDataStructHelper.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/scene/ObjectTemplate.h"
#include "localization/LocalizationManager.h"
#include "packagefs/FileSystem.h"
#include "packagefs/mount/vfsInit.h"
#include "packagefs/runtime/TesselConfig.h"
#include "streaming/resources/ResourceManager.h"
#include "streaming/update/AssetbundleUpdater.h"
#include "ui/startup/UIUpdater.h"
#include "world/boards/AdvertisingBoardManager.h"

using Common::Language::LocalizationManager;
using Tessel::GameConfigManager;
using Tessel::ResourceManager;

namespace {

/// Has a manager load its table, and waits until that is in place.
template <class Manager>
Sequence InitManager(const char* startLine, const char* completeLine) {
    // Lives in the coroutine's frame, so the handler's reference to it stays good across the wait
    // below.
    bool ready = false;
    // Subscribed before Initialize: a manager that announces itself during that call would
    // otherwise be missed, and the wait would never end.
    const Subscription subscription = Manager::OnLocalize.Subscribe([&] { ready = true; });
    Logger::Log(startLine);
    Manager::Instance().Initialize();
    co_await Until([&] { return ready; });
    Logger::Log(completeLine);
}

}  // namespace

void GameLaunch::OnStart() {
    StartSequence(Launch());
}

void GameLaunch::OnDestroy() {
    // The listener sits on the root of the update screen, so destroying its owner takes the whole
    // screen away. It is empty if the launch never reached InitUpdater.
    if (mListener) Destroy(mListener->Owner());
}

Sequence GameLaunch::Launch() {
    Watcher watcher("GameLaunch");
    watcher.Start();

    AppSetting::ApplySetting();
    watcher.Log("ApplySetting");

    // The receiving side is set up before the sending side, and both before InitAppHostType, which
    // sends a request and waits for its answer.
    NativeToVessa::Instance().init();
    VessaToNative::Initialize();
    co_await InitAppHostType();
    watcher.Log("InitAppHostType");

    co_await InitVFS();
    watcher.Log("InitVFS");

    co_await Tessel::FileSystem::Instance().InitUpdateFile();
    watcher.Log("vfsInit.InitUpdateFile");

    // A resource error ends the launch here: no update screen or script starts, and the splash
    // image stays.
    if (ResourceManager::error) {
        Log::Error("Game Exception");
        co_return;
    }
    co_await InitGame();
    watcher.Log("InitGame");

    co_await InitChannel();
    watcher.Log("InitChannel");

    co_await InitLocalization();
    watcher.Log("InitLocalization");

    co_await InitUpdater();
    watcher.Log("InitUpdater");

    co_await assetsUpdater->StartCheckUpdate();
    // Ends the launch without starting the scripts or logging the total time.
    if (assetsUpdater->HasQuit()) co_return;
    watcher.Log("StartCheckUpdate");

    StartScripts(watcher);
    watcher.LogTotal("StartGame");
    watcher.Stop();
}

Sequence GameLaunch::InitAppHostType() {
    bool handled = false;
    // In place before the request goes out, so an answer that comes within the call itself still
    // counts.
    const Subscription subscription = NativeToVessa::OnHaldAppHostType.Subscribe([&] { handled = true; });
    Logger::Log("Init InitAppHostType Start!!");
    VessaToNative::Instance().getAppHostType();
    co_await Until([&] { return handled; });
    Logger::Log("Init InitAppHostType Complete!!");
}

Sequence GameLaunch::InitVFS() {
    // Outside bundle mode nothing is mounted, and the stage only lets a frame pass.
    if (ResourceManager::BundleMode()) {
        Tessel::vfsInit mount;
        // Set before GoInitialize starts. The handler only logs; what stops the launch is the
        // check of ResourceManager::error in Launch.
        mount.exception = [](const std::string& message) { Log::Error("InitVFS ERROR: " + message); };
        Logger::Log("vfsInit.GoInitialize");
        co_await mount.GoInitialize();
    }
    co_await NextFrame();
}

Sequence GameLaunch::InitGame() {
    Logger::Log("ResourceManager.Initialize()");
    ResourceManager::Initialize();
    co_await NextFrame();

    ResourceManager::SetLoadedCallBack();
    // Gives the resource service a way to collect the scripts' garbage through a plain function,
    // without knowing LumoManager.
    ResourceManager::LuaGC = &LuaFullGC;
    Tessel::TesselConfig::SettingWithConfig();

    Logger::Log("GameConfigManager.Instance.Init()");
    // InitChannel dereferences this manager's runtimeConfig, so this stage has to come before that
    // one.
    co_await GameConfigManager::Instance().Init();

    Logger::Log("TolvexApiInit.Init()");
    co_await TolvexApiInit::Init();
}

Sequence GameLaunch::InitChannel() {
    // A channel that is absent and one that is empty end up the same: both are logged as Test. The
    // name is used for the log line alone.
    const auto channel = Tessel::GameConfigEx::GetChannel(*GameConfigManager::Instance().runtimeConfig).value_or("");
    Logger::Log(Format("channelName = {0}", channel.empty() ? "Test" : channel));
    co_await NextFrame();
}

Sequence GameLaunch::InitLocalization() {
    // Not a coroutine itself: it hands on the one that InitManager made. That one keeps plain
    // pointers to the two lines across its wait, which works because they are literals.
    return InitManager<LocalizationManager>("Init Localization Start!!", "Init Localization Complete!!");
}

Sequence GameLaunch::InitAdvertisingBoard() {
    return InitManager<AdvertisingBoardManager>("Init AdvertisingBoardManager Start!!",
                                                "Init AdvertisingBoardManager Complete!!");
}

Sequence GameLaunch::InitAdvertisingBoardEveryday() {
    return InitManager<AdvertisingBoardEverydayManager>("Init AdvertisingBoardEverydayManager Start!!",
                                                        "Init AdvertisingBoardEverydayManager Complete!!");
}

Sequence GameLaunch::InitUpdater() {
    Logger::Log("Init AssetBundleUpdater");
    Ref<SceneObject> screen;
    // Content need not have one, and asking for a missing asset would log an error.
    if (std::string path; ResourceManager::ShortToFullPath("UIUpdater.prefab", path)) {
        const Ref<Tessel::Loader> loader = ResourceManager::LoadAssetCo(path, TypeOf<SceneObject>());
        // After a damaged file the loader delivers nothing more.
        co_await Until([&] { return loader->IsDone() || ResourceManager::fileError(); });
        // Taken before Dispose, while the loader still holds the asset. It can be empty after a
        // damaged file, and the built-in screen then takes over.
        screen = Cast<SceneObject>(loader->asset);
        loader->Dispose();
    }
    // Clones the screen under launchLayer and adds a UIUpdater only if the clone lacks one, so
    // content may bring its own.
    const auto show = [this](SceneObject& original) {
        return Instantiate(original, launchLayer->GetTransform())->GetOrAddComponent<UIUpdater>();
    };
    if (screen) mListener = show(*screen);
    // A screen that lacks an element would fail before the update that could mend it.
    if (mListener && !mListener->IsWhole()) DestroyImmediate(mListener->Owner());
    if (!mListener) mListener = show(*BuiltinAssets::Load<SceneObject>("UIUpdaterInternal"));
    // Made only now, since it needs the screen that was finally chosen.
    assetsUpdater = New<AssetbundleUpdater>(mListener);
    Destroy(splashImage);
}

// An ordinary function, not a coroutine: it gives no frame away between its steps, from the file
// system's start to the pools' start.
void GameLaunch::StartScripts(Watcher& watcher) {
    Tessel::FileSystem::Start();
    watcher.Log("StartGame");

    LumoManager::Instance().OnInit();
    watcher.Log("LumoManager.Instance.OnInit()");

    LumoManager::Instance().StartHotfix(false);
    watcher.Log("LumoManager.Instance.StartHotfix()");

    // Unlike the host type request, this one is not waited for: the scripts load and start whether
    // or not an answer has come.
    VessaToNative::Instance().getDeviceInformation("");

    LumoManager::Instance().LoadLua();
    watcher.Log("LumoManager.Instance.OnInit LoadLua");

    LumoManager::Instance().StartGame();
    watcher.Log("LumoManager.Instance.StartGame");

    CustomDataStruct::Helper::Startup();
    watcher.Log("CustomDataStruct.Helper.Startup");
}

// Static and without arguments, so that it fits the LuaGC hook that InitGame sets.
void GameLaunch::LuaFullGC() {
    LumoManager::Instance().FullGC();
}

void GameLaunch::TestHotfix() {
    Logger::Log("********** Call TestHotfix in CS ...");
}

void GameLaunch::TestHotfix_EX() {
    Logger::Log("********** Call TestHotfix_EX in CS ...");
}

void GameLaunch::Describe(Type<GameLaunch>& type) {
    // The strings are the names under which the members are registered, so a member renamed in C++
    // should keep its string. Of the launch's stages only InitGame is listed.
    type.Field("launchLayer", &GameLaunch::launchLayer, Script | Stored)
        .Field("splashImage", &GameLaunch::splashImage, Script | Stored)
        .Function("InitGame", &InitGame)
        .Function("LuaFullGC", &LuaFullGC)
        .Function("TestHotfix", &TestHotfix)
        .Function("TestHotfix_EX", &TestHotfix_EX);
}
