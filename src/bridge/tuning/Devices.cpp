#include "bridge/tuning/Devices.h"

#include "core/logging/Logger.h"
#include "core/settings/GlobalSetting.h"
#include "engine/base/Immortal.h"
#include "engine/math/Math.h"
#include "engine/reflect/Type.h"
#include "engine/window/Screen.h"

namespace EngineAdapater {
namespace {

template <class T>
T Required(const Table& data, const char* key) {
    const Value value = data.Get(key);
    if (value.IsNil()) throw Error(Format("The device information has no \"{0}\"", key));
    return FromValue<T>(value);
}

}  // namespace

void DeviceInfo::ParseDeviceInfo(const Table& data) {
    DeviceCode = Required<std::string>(data, "deviceCode");
    DeviceType = Required<std::string>(data, "deviceType");
    DeviceName = Required<std::string>(data, "deviceName");
    DeviceRam = Required<int>(data, "deviceRam");
    Manufacturer = Required<std::string>(data, "manufacturer");
    SocModel = Required<std::string>(data, "socModel");
    SocName = Required<std::string>(data, "socName");
    SocGpu = Required<std::string>(data, "socGpu");
    const auto levelName = Required<std::string>(data, "socLevel");
    const auto level = SOC_LEVEL_MAP.find(levelName);
    SocLevel = level != SOC_LEVEL_MAP.end() && level->second > 0 ? level->second : DEFAULT_LEVEL;
    ESVersion = Required<std::string>(data, "esVersion");

    if (!GlobalSetting::DebugMode()) return;
    Logger::Log(
        Format("ParseDeviceInfo:\nDeviceCode:{0}\nDeviceType:{1}\nDeviceName:{2}\nDeviceRam:{3}\nManufacturer:{4}\n"
               "SocModel:{5}\nSocName:{6}\nSocGpu:{7}\nSocLevel:{8}-{9}\nESVersion:{10}",
               DeviceCode, DeviceType, DeviceName, DeviceRam, Manufacturer, SocModel, SocName, SocGpu, levelName,
               SocLevel, ESVersion));
}

void DeviceInfo::Describe(Type<DeviceInfo>& type) {
    type.Constructor<>()
        .Method("ParseDeviceInfo", &DeviceInfo::ParseDeviceInfo)
        .Field("DEFAULT_LEVEL", &DEFAULT_LEVEL)
        .Field("SOC_LEVEL_MAP", &SOC_LEVEL_MAP)
        .Field("DeviceCode", &DeviceInfo::DeviceCode, Script | ReadOnly)
        .Field("DeviceType", &DeviceInfo::DeviceType, Script | ReadOnly)
        .Field("DeviceName", &DeviceInfo::DeviceName, Script | ReadOnly)
        .Field("DeviceRam", &DeviceInfo::DeviceRam, Script | ReadOnly)
        .Field("Manufacturer", &DeviceInfo::Manufacturer, Script | ReadOnly)
        .Field("SocModel", &DeviceInfo::SocModel, Script | ReadOnly)
        .Field("SocName", &DeviceInfo::SocName, Script | ReadOnly)
        .Field("SocGpu", &DeviceInfo::SocGpu, Script | ReadOnly)
        .Field("SocLevel", &DeviceInfo::SocLevel, Script | ReadOnly)
        .Field("ESVersion", &DeviceInfo::ESVersion, Script | ReadOnly);
}

void Devices::InitDevices() {
    screenWidth = Screen::Width();
    screenHeight = Screen::Height();
    graphicsDeviceName_.reset();
}

const std::string& Devices::graphicsDeviceName() {
    return graphicsDeviceName_ ? *graphicsDeviceName_ : Device::Graphics().name;
}

DeviceInfo& Devices::Info() {
    return Immortal<DeviceInfo>();
}

void Devices::SetScreen(int width) {
    const Vector2 screen = Screen::Size();
    Screen::SetResolution(width, Math::ToInt(static_cast<float>(width) / screen.x * screen.y));
}

void Devices::SetScreen(int width, int height) {
    Screen::SetResolution(width, height);
    Screen::fullScreen = true;
}

void Devices::SetScreen(int width, int height, int preferredRefreshRate) {
    Screen::SetResolution(width, height);
    Screen::preferredRefreshRate = preferredRefreshRate;
}

void Devices::Describe(Type<Devices>& type) {
    type.Property("graphicsDeviceName", &graphicsDeviceName, &SetGraphicsDeviceName)
        .Property("graphicsDeviceType", &graphicsDeviceType)
        .Property("graphicsMemorySize", &graphicsMemorySize)
        .Property("systemMemorySize", &systemMemorySize)
        .Property("systemMemoryGB", &systemMemoryGB)
        .Property("screenWidth", &GetScreenWidth)
        .Property("screenHeight", &GetScreenHeight)
        .Property("Info", &Info)
        .Function("InitDevices", &InitDevices)
        .Function("GetScreenWidth", &GetScreenWidth)
        .Function("GetScreenHeight", &GetScreenHeight)
        .Function("GetGpuMode", [] { return std::string(); })
        .Function("GetMemory", [] { return 0; })
        .Function("SetScreen", Overload<int>(&SetScreen))
        .Function("SetScreen", Overload<int, int>(&SetScreen))
        .Function("SetScreen", Overload<int, int, int>(&SetScreen));
}

}  // namespace EngineAdapater
