#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Vessa {

template <class T>
class Type;

enum class DevicePlatform { Desktop, Android, IOS };
enum class NetworkReachability { NotReachable, CarrierData, LocalNetwork };
enum class GraphicsDeviceType { None, OpenGLES3 };

struct DeviceFacts {
    DevicePlatform platform = DevicePlatform::Desktop;
    std::string model;
    std::string operatingSystem;
    /// The same in every run on one device; it does not give away the system's own identifier.
    std::string uniqueIdentifier;
    /// The language's English name, such as "Japanese" or "ChineseSimplified"; else "Unknown".
    std::string language;
    int processorCount = 0;
    int systemMemoryMb = 0;
};

struct GraphicsFacts {
    GraphicsDeviceType type = GraphicsDeviceType::None;
    std::string name;
    int memoryMb = 0;
};

/// The device that the program runs on. Main thread only.
class Device {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepTimeout = -2;

    /// Seconds without input before the screen may dim, for the host to apply.
    static inline int sleepTimeout = kSystemSleepTimeout;

    /// Read from the system on first use. A host or a test may overwrite them.
    static DeviceFacts& Facts();
    /// What the probe says, asked once; without one there is no graphics device.
    static const GraphicsFacts& Graphics();
    static void SetGraphicsProbe(std::function<GraphicsFacts()> probe);

    /// By the network interfaces that are up now.
    static NetworkReachability Reachability();
    /// A fixed answer in place of the system's, or none.
    static void SetReachability(std::optional<NetworkReachability> reachability);

    /// Bytes that the process has allocated and not freed. Any thread.
    static std::size_t UsedHeapBytes();

    /// Hands `url` to the system's browser or other app. What is no address with a scheme, or names a local file, is
    /// refused with a logged error.
    static void OpenUrl(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    /// The name in `DeviceFacts::language` for a locale such as "zh_TW.UTF-8".
    static std::string LanguageOfLocale(std::string_view locale);

    static void Describe(Type<Device>& type);
};

}  // namespace Vessa
