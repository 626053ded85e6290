#include "core/CoreTypes.h"

#include "core/buffers/BufferTypes.h"
#include "core/callbacks/CallbackTypes.h"
#include "core/logging/LoggingTypes.h"
#include "core/lua/LuaTypes.h"
#include "core/settings/SettingsTypes.h"
#include "core/utility/UtilityTypes.h"
#include "packagefs/PackageTypes.h"

void RegisterCoreTypes() {
    RegisterPackageTypes();
    RegisterBufferTypes();
    RegisterCallbackTypes();
    RegisterLoggingTypes();
    RegisterLuaTypes();
    RegisterSettingsTypes();
    RegisterUtilityTypes();
}
