#include "app/launch/GameLaunch.h"

#include "app/launch/AppSetting.h"
#include "app/launch/Watcher.h"
#include "core/logging/Logger.h"
#include "core/lua/LumoManager.h"
#include "engine/reflect/Type.h"

void GameLaunch::OnStart() {
    StartSequence(Launch());
}

Sequence GameLaunch::Launch() {
    Watcher watcher("GameLaunch");
    watcher.Start();

    AppSetting::ApplySetting();
    watcher.Log("ApplySetting");

    co_await NextFrame();

    StartScripts(watcher);
    watcher.LogTotal("StartGame");
    watcher.Stop();
}

void GameLaunch::StartScripts(Watcher& watcher) {
    watcher.Log("StartGame");

    LumoManager::Instance().OnInit();
    watcher.Log("LumoManager.Instance.OnInit()");

    LumoManager::Instance().StartHotfix(false);
    watcher.Log("LumoManager.Instance.StartHotfix()");

    LumoManager::Instance().LoadLua();
    watcher.Log("LumoManager.Instance.OnInit LoadLua");

    LumoManager::Instance().StartGame();
    watcher.Log("LumoManager.Instance.StartGame");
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
