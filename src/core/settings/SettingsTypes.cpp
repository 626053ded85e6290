/*
 * Registers the class of run-time switches with the reflection system.
 */
#include "core/settings/SettingsTypes.h"

#include "core/settings/GlobalSetting.h"
#include "engine/reflect/Type.h"

void RegisterSettingsTypes() {
    Register<GlobalSetting>();
}
