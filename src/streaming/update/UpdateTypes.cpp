/*
 * Makes the update types known to reflection in one call: the updater by its type alone, WaitClick
 * with its members described in place, and the update status with a name for each value.
 */
#include "streaming/update/UpdateTypes.h"

#include "engine/reflect/Type.h"
#include "streaming/update/AssetbundleUpdater.h"

void RegisterUpdateTypes() {
    Register<AssetbundleUpdater>();
    Register<WaitClick>([](Type<WaitClick>& type) {
        type.Constructor<>().Field("clickIndex", &WaitClick::clickIndex).Method("Reset", &WaitClick::Reset);
    });
    RegisterEnum<UpdateStatus>({{"Checking", UpdateStatus::Checking},
                                {"Loading", UpdateStatus::Loading},
                                {"Extracting", UpdateStatus::Extracting},
                                {"Finish", UpdateStatus::Finish}});
}
