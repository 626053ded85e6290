/*
 * Keeps the device awake, removes three persistent directories if the clean marker exists, and
 * then starts the logger helper.
 */
#include "app/launch/AppSetting.h"

#include "core/bundles/AssetBundleUtility.h"
#include "core/logging/Logger.h"
#include "core/logging/LoggerHelper.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "packagefs/paths/Config.h"
#include "packagefs/paths/sIO.h"

void AppSetting::ApplySetting() {
    Device::sleepTimeout = Device::kNeverSleep;

    // Kept in a variable, because the same answer is first logged and then decides the removal.
    const bool mustClean = Files::Exists(Tessel::Config::cleanFile());
    Logger::Log(Format("Config.cleanFile Exists is {0}", mustClean));
    if (mustClean) {
        Logger::Log("CleanFile");
        Tessel::sIO::SafeRemoveDir(Tessel::GamePath::persistentPath());
        Tessel::sIO::SafeRemoveDir(AssetBundles::AssetBundleUtility::persistentRoot());
        Tessel::sIO::SafeRemoveDir(Tessel::sIO::persistentPackageRoot());
    }

    Logger::Log("LoggerHelper.Instance.Startup()");
    // Comes after the removal, so that nothing it sets up at its start is swept away again.
    LoggerHelper::Instance().Startup();
}
