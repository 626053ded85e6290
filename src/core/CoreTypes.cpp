#include "core/CoreTypes.h"

#include "core/buffers/BufferTypes.h"
#include "core/bundles/BundleTypes.h"
#include "core/callbacks/CallbackTypes.h"
#include "core/config/ConfigTypes.h"
#include "core/dynamic/DynamicTypes.h"
#include "core/helpers/HelperTypes.h"
#include "core/logging/LoggingTypes.h"
#include "core/lua/LuaTypes.h"
#include "core/messenger/MessengerTypes.h"
#include "core/pools/PoolTypes.h"
#include "core/settings/SettingsTypes.h"
#include "core/utility/UtilityTypes.h"
#include "packagefs/PackageTypes.h"

void RegisterCoreTypes() {
    RegisterPackageTypes();
    RegisterBufferTypes();
    RegisterBundleTypes();
    RegisterCallbackTypes();
    RegisterConfigTypes();
    RegisterLoggingTypes();
    RegisterLuaTypes();
    RegisterSettingsTypes();
    RegisterUtilityTypes();
    RegisterDynamicTypes();
    RegisterHelperTypes();
    RegisterMessengerTypes();
    RegisterPoolTypes();
}
