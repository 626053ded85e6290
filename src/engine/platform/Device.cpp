/*
 * Tells what the machine is and how its graphics, network and heap stand, and opens addresses in
 * the browser. One `DeviceState` holds all that the methods share. The machine's facts and the
 * graphics are read at the first request and then kept, while the heap, and the network unless it
 * has been fixed, are looked at anew on each call. Through the setters a host puts its own
 * graphics probe, network state and opener in place of the defaults.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/data/Md5.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

// `LanguageOfLocale` takes the first match, so an entry with a region has to stand before the bare
// language: behind "zh", "zh_TW" would never be reached.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"zh_TW", "ChineseTraditional"},
    {"zh_HK", "ChineseTraditional"},
    {"zh_MO", "ChineseTraditional"},
    {"zh_CN", "ChineseSimplified"},
    {"zh_SG", "ChineseSimplified"},
    {"zh", "Chinese"},
    {"ja", "Japanese"},
    {"en", "English"},
    {"C", "English"},
    {"POSIX", "English"},
    {"ko", "Korean"},
    {"fr", "French"},
    {"de", "German"},
    {"es", "Spanish"},
    {"it", "Italian"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"ar", "Arabic"},
    {"th", "Thai"},
    {"vi", "Vietnamese"},
    {"id", "Indonesian"},
    {"tr", "Turkish"},
    {"nl", "Dutch"},
    {"pl", "Polish"},
};

/// Empty where the system has no such file, or keeps it to itself.
std::string SystemText(const std::string& path) {
    try {
        return std::string(Trim(Files::ReadText(path)));
    } catch (const Error&) {
        return {};
    }
}

// The order is that of POSIX, where LC_ALL overrules the others. A variable that is set but empty
// counts as unset.
std::string_view SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}

DeviceFacts ReadFacts() {
    utsname system{};
    uname(&system);
    const std::string product = SystemText("/sys/class/dmi/id/product_name");
    // Without a machine id the host name takes its place in the identifier, which then changes
    // with that name. A new prefix or hash would give every machine a new identifier.
    const std::string machineId = SystemText("/etc/machine-id");
    // The unary plus turns the `char` arrays of `utsname` into pointers. `platform` is not set
    // here and keeps its default. For the memory, 4194304 pages of 4096 bytes, shifted right by
    // 20, make 16384 MB.
    return {
        .model = product.empty() ? Format("{0} {1}", +system.sysname, +system.machine) : product,
        .operatingSystem = Format("{0} {1}", +system.sysname, +system.release),
        .uniqueIdentifier = Md5::Of(AsBytes("Vessa:" + (machineId.empty() ? +system.nodename : machineId))),
        .language = Device::LanguageOfLocale(SystemLocale()),
        .processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)),
        .systemMemoryMb = static_cast<int>((sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)) >> 20),
    };
}

NetworkReachability ReadReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    const ScopeExit release([&] { freeifaddrs(interfaces); });

    auto best = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // The list has an entry for each address of an interface, and `ifa_addr` may be null,
        // which counts here as no address.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        const bool isUp = (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
        if (!isUp || (family != AF_INET && family != AF_INET6)) continue;
        const std::string_view name = entry->ifa_name;
        const bool isCarrier = name.starts_with("ww") || name.starts_with("rmnet");
        // The greatest enumerator wins, so the order of `NetworkReachability` decides when a
        // carrier and a local network are both up.
        best = std::max(best, isCarrier ? NetworkReachability::CarrierData : NetworkReachability::LocalNetwork);
    }
    // A desktop without a network still reaches the servers that run on it.
    const bool isDesktop = Device::Facts().platform == DevicePlatform::Desktop;
    if (best == NetworkReachability::NotReachable && isDesktop) return NetworkReachability::LocalNetwork;
    return best;
}

/// Without a scheme the desktop's opener would take the text for a file to run, or for an option.
bool MayOpen(std::string_view url) {
    const std::string scheme = ToLower(url.substr(0, url.find(':')));
    return !scheme.empty() && scheme.size() < url.size() && scheme[0] >= 'a' && scheme != "file" &&
           scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") == scheme.npos;
}

void OpenOnDesktop(const std::string& url) {
    // The standard input and output carry the host's messages, which the browser must neither read nor write.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&actions); });
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);

    // The argument array takes pointers to non-const characters, hence the copies. The address
    // goes over as a single argument, without a shell to split it.
    std::string program = "xdg-open", argument = url;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ) != 0) {
        Log::Warning(Format("cannot open {0}: xdg-open is not installed", url));
        return;
    }
    // A child that nobody waits for stays behind as a zombie. The detached thread waits without
    // holding up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

// Empty `facts` or `graphics` have not been read yet; an empty `reachability` means that the
// system is asked each time.
struct DeviceState {
    std::optional<DeviceFacts> facts;
    std::optional<GraphicsFacts> graphics;
    std::function<GraphicsFacts()> graphicsProbe;
    std::optional<NetworkReachability> reachability;
    std::function<void(const std::string&)> urlOpener = OpenOnDesktop;
};

}  // namespace

// The reference is to the kept facts themselves, so a caller can overwrite them, and
// `ReadReachability` then goes by the new `platform`.
DeviceFacts& Device::Facts() {
    auto& facts = Immortal<DeviceState>().facts;
    if (!facts) facts = ReadFacts();
    return *facts;
}

const GraphicsFacts& Device::Graphics() {
    DeviceState& state = Immortal<DeviceState>();
    // Without a probe the default facts are kept as the answer, until `SetGraphicsProbe` clears
    // them.
    if (!state.graphics) state.graphics = state.graphicsProbe ? state.graphicsProbe() : GraphicsFacts();
    return *state.graphics;
}

void Device::SetGraphicsProbe(std::function<GraphicsFacts()> probe) {
    Immortal<DeviceState>().graphicsProbe = std::move(probe);
    // Makes the next `Graphics` call ask the new probe. References that `Graphics` returned
    // earlier must not be used after this.
    Immortal<DeviceState>().graphics.reset();
}

NetworkReachability Device::Reachability() {
    const auto& fixed = Immortal<DeviceState>().reachability;
    return fixed ? *fixed : ReadReachability();
}

// `nullopt` goes back to asking the system.
void Device::SetReachability(std::optional<NetworkReachability> reachability) {
    Immortal<DeviceState>().reachability = reachability;
}

std::size_t Device::UsedHeapBytes() {
    const auto heap = mallinfo2();
    // glibc counts blocks that have a memory mapping of their own, as large ones do, apart from
    // the rest, so the sum takes both.
    return heap.uordblks + heap.hblkhd;
}

void Device::OpenUrl(const std::string& url) {
    // The check comes before whichever opener is set, so it holds for a host's own as well.
    if (MayOpen(url)) {
        Immortal<DeviceState>().urlOpener(url);
    } else {
        Log::Error(Format("{0} is not an address that may be opened", url));
    }
}

void Device::SetUrlOpener(std::function<void(const std::string&)> opener) {
    Immortal<DeviceState>().urlOpener = std::move(opener);
}

std::string Device::LanguageOfLocale(std::string_view locale) {
    // "pt_BR.UTF-8" gives "pt_BR" and then "pt", which is found as "Portuguese". An empty locale
    // matches no entry and ends as "Unknown".
    const std::string_view withRegion = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = withRegion.substr(0, withRegion.find('_'));
    for (const auto& [code, name] : kLanguages) {
        if (code == withRegion || code == language) return std::string(name);
    }
    return "Unknown";
}

void Device::Describe(Type<Device>& type) {
    // The facts are registered as functions, so that describing the type does not yet read them.
    type.Field("sleepTimeout", &sleepTimeout)
        .Property("platform", [] { return Facts().platform; })
        .Property("model", [] { return Facts().model; })
        .Property("operatingSystem", [] { return Facts().operatingSystem; })
        .Property("uniqueIdentifier", [] { return Facts().uniqueIdentifier; })
        .Property("language", [] { return Facts().language; })
        .Property("processorCount", [] { return Facts().processorCount; })
        .Property("systemMemoryMb", [] { return Facts().systemMemoryMb; })
        .Property("graphicsDeviceName", [] { return Graphics().name; })
        .Property("reachability", &Reachability)
        .Property("usedHeapBytes", &UsedHeapBytes)
        .Function("OpenUrl", &OpenUrl);
}

}  // namespace Vessa
