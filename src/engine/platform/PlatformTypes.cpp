/*
 * Makes the platform classes and enumerations known to the reflection layer under fixed names.
 */
#include "engine/platform/PlatformTypes.h"

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void RegisterPlatformTypes() {
    Register<Device, Preferences>();
    // The names are spelled out by hand, so an enumerator added in Device.h needs its own pair
    // here too.
    RegisterEnum<DevicePlatform>(
        {{"Desktop", DevicePlatform::Desktop}, {"Android", DevicePlatform::Android}, {"IOS", DevicePlatform::IOS}});
    RegisterEnum<NetworkReachability>({{"NotReachable", NetworkReachability::NotReachable},
                                       {"CarrierData", NetworkReachability::CarrierData},
                                       {"LocalNetwork", NetworkReachability::LocalNetwork}});
    RegisterEnum<GraphicsDeviceType>(
        {{"None", GraphicsDeviceType::None}, {"OpenGLES3", GraphicsDeviceType::OpenGLES3}});
}

}  // namespace Vessa
