#pragma once

#include <map>

#include "engine/Vocabulary.h"
#include "engine/platform/Device.h"

namespace EngineAdapater {

/// A device's description, as a server gives it.
class DeviceInfo : public Shared {
public:
    static inline int DEFAULT_LEVEL = 3;
    /// The chip's class by its name, in which case counts.
    static inline std::map<std::string, int> SOC_LEVEL_MAP = {{"WORST", 1}, {"LOW", 2},  {"MEDIUM", 3},
                                                              {"HIGH", 4},  {"BEST", 5}, {"", DEFAULT_LEVEL}};

    /// From a decoded JSON object. A missing key or a value of another kind raises an `Error`; what came before it
    /// has been taken.
    void ParseDeviceInfo(const Table& data);

    static void Describe(Type<DeviceInfo>& type);

    std::string DeviceCode;
    std::string DeviceType;
    std::string DeviceName;
    int DeviceRam = 0;
    std::string Manufacturer;
    std::string SocModel;
    std::string SocName;
    std::string SocGpu;
    int SocLevel = 0;
    std::string ESVersion;
};

/// What the tuning table is matched against, and the resolution that the picture is drawn at.
class Devices {
public:
    /// Takes the screen's present size, and the graphics device's own name.
    static void InitDevices();

    /// Scripts may set another, to make the table match that.
    static const std::string& graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name) { graphicsDeviceName_ = std::move(name); }
    static GraphicsDeviceType graphicsDeviceType() { return Device::Graphics().type; }
    /// In whole GB, rounded down.
    static int graphicsMemorySize() { return Device::Graphics().memoryMb / kMbPerGb; }
    /// In MB.
    static int systemMemorySize() { return Device::Facts().systemMemoryMb; }
    /// The size it is sold as: the system reports a little less.
    static int systemMemoryGB() { return systemMemorySize() / kMbPerGb + 1; }

    // As `InitDevices` found them.
    static int GetScreenWidth() { return screenWidth; }
    static int GetScreenHeight() { return screenHeight; }

    static DeviceInfo& Info();

    /// Keeps the present aspect ratio.
    static void SetScreen(int width);
    /// In full-screen mode.
    static void SetScreen(int width, int height);
    static void SetScreen(int width, int height, int preferredRefreshRate);

    static void Describe(Type<Devices>& type);

private:
    static constexpr int kMbPerGb = 1024;

    /// Nothing stands for the device's own name, which is looked up when it is needed: asking starts the device.
    static inline std::optional<std::string> graphicsDeviceName_ = "";
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
};

}  // namespace EngineAdapater
