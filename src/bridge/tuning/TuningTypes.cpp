#include "bridge/tuning/TuningTypes.h"

#include "bridge/tuning/Devices.h"
#include "bridge/tuning/TolvexApi.h"
#include "engine/reflect/Type.h"

void RegisterTuningTypes() {
    using namespace EngineAdapater;
    Register<DeviceInfo, Devices, TolvexApi>();
}
