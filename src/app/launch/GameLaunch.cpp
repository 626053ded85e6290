#include "app/launch/GameLaunch.h"

#include "app/launch/AppSetting.h"
#include "app/launch/Watcher.h"
#include "bridge/host/NativeToVessa.h"
#include "bridge/host/VessaToNative.h"
#include "core/logging/Logger.h"
#include "core/lua/LumoManager.h"
#include "core/pools/CustomDataStructHelper.h"
#include "engine/reflect/Type.h"

void GameLaunch::OnStart() {
    StartSequence(Launch());
}

Sequence GameLaunch::Launch() {
    Watcher watcher("GameLaunch");
    watcher.Start();

    AppSetting::ApplySetting();
    watcher.Log("ApplySetting");

    NativeToVessa::Instance().init();
    VessaToNative::Initialize();
    co_await InitAppHostType();
    watcher.Log("InitAppHostType");

    co_await NextFrame();

    StartScripts(watcher);
    watcher.LogTotal("StartGame");
    watcher.Stop();
}

Sequence GameLaunch::InitAppHostType() {
    bool handled = false;
    const Subscription subscription = NativeToVessa::OnHaldAppHostType.Subscribe([&] { handled = true; });
    Logger::Log("Init InitAppHostType Start!!");
    VessaToNative::Instance().getAppHostType();
    co_await Until([&] { return handled; });
    Logger::Log("Init InitAppHostType Complete!!");
}

void GameLaunch::StartScripts(Watcher& watcher) {
    watcher.Log("StartGame");

    LumoManager::Instance().OnInit();
    watcher.Log("LumoManager.Instance.OnInit()");

    LumoManager::Instance().StartHotfix(false);
    watcher.Log("LumoManager.Instance.StartHotfix()");

    VessaToNative::Instance().getDeviceInformation("");

    LumoManager::Instance().LoadLua();
    watcher.Log("LumoManager.Instance.OnInit LoadLua");

    LumoManager::Instance().StartGame();
    watcher.Log("LumoManager.Instance.StartGame");

    CustomDataStruct::Helper::Startup();
    watcher.Log("CustomDataStruct.Helper.Startup");
}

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
    type.Field("launchLayer", &GameLaunch::launchLayer, Script | Stored)
        .Field("splashImage", &GameLaunch::splashImage, Script | Stored)
        .Function("LuaFullGC", &LuaFullGC)
        .Function("TestHotfix", &TestHotfix)
        .Function("TestHotfix_EX", &TestHotfix_EX);
}
