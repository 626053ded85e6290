// The device-tuning table, TolvexConfig.txt, as the launch loads it and the scripts apply it, on a few devices.

#include "FuzzTarget.h"
#include "bridge/tuning/Adapater.h"
#include "bridge/tuning/Devices.h"

using namespace EngineAdapater;

namespace {

constexpr const char* kGraphicsDevices[] = {"Mali-G76 MC4", "Adreno (TM) 640", "PowerVR Rogue GE8320", ""};
constexpr int kSystemMemoryMb = 5700;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Device::Facts().systemMemoryMb = kSystemMemoryMb;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What `TolvexApi` does with its one instance, with one of this input's own, so that no input leaves a trace.
    Adapater tuning;
    tuning.config.Load(ByteSpan(data, size));
    tuning.SetChangedListener([](const std::string&, int) {});
    for (const char* name : kGraphicsDevices) {
        Devices::SetGraphicsDeviceName(name);
        Fuzz::Guarded([&] { tuning.ApplySetting(); });
        tuning.GetConfigContent();
    }
    return 0;
}
