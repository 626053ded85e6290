/*
 * Fills in the hooks through which native treasure events reach `ShowController`, the asset bundle
 * updater quits or restarts the game, and resource lookups reach `ResourceManager`. The lambdas
 * look up their target instance when they run, not when they are wired.
 */
#include "app/Wiring.h"

#include "app/launch/GameLaunch.h"
#include "bridge/host/NativeToVessa.h"
#include "bridge/host/VessaToNative.h"
#include "core/bundles/ResourceAccess.h"
#include "core/settings/URLSetting.h"
#include "engine/Vocabulary.h"
#include "engine/platform/Application.h"
#include "streaming/resources/ResourceManager.h"
#include "streaming/update/AssetbundleUpdater.h"
#include "ui/effects/EffectMaterials.h"
#include "world/showroom/ShowController.h"

namespace {

class PackagedResources final : public ResourceAccess {
public:
    std::optional<Bytes> LoadLuaBytes(const std::string& path) override {
        return Tessel::ResourceManager::LoadLuaBytes(path);
    }
    bool IsBundleMode() const override { return Tessel::ResourceManager::BundleMode(); }
};

void WireShowroom() {
    using Treasures = ShowController::Treasures;
    NativeToVessa::OnTreasureList.Add(
        [](Treasures list) { ShowController::Instance().RefreshTreasureList(std::move(list)); });
    NativeToVessa::OnTreasureRedraw.Add([] { ShowController::Instance().UpdateTreasure(); });
    NativeToVessa::OnTreasureInfo.Add(
        [](Ref<TreasureInfoData> info) { ShowController::Instance().SetTreasureInfo(info); });
}

}  // namespace

void WireFloors() {
    // Static, so that the object is still there for `ResourceAccess` after this function returns.
    static PackagedResources resources;
    ResourceAccess::Install(resources);
    WireShowroom();
    URLSetting::REPORT_ERROR_URL = Application::Setting("reportErrorUrl");
    AssetbundleUpdater::quitHook = [] { VessaToNative::Instance().RealQuit(); };
    // Both effect caches are emptied before the game starts again, and the updater gets the result
    // of `InitGame` back.
    AssetbundleUpdater::reloadHook = [] {
        UIGrayUtil::ClearCache();
        UIOutLineExUtil::ClearCache();
        return GameLaunch::InitGame();
    };
}
