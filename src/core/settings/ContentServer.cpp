/*
 * Chooses the base address for downloads from two sources, the deployment setting and the game
 * configuration. Updates prefer the configuration's address and fall back to the setting, while
 * string tables accept the setting alone. If no usable address is found, both paths end in
 * `Unset`, which returns an empty string and warns once.
 */
#include "core/settings/ContentServer.h"

#include <utility>

#include "core/config/GameConfigEx.h"
#include "core/settings/GlobalSetting.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"

namespace {

constexpr std::string_view kNoServer =
    "No content server is set, so neither string tables nor updates can be downloaded: set one with --set "
    "objectStorage=URL, which serves both, or with cdnUrl=URL under [GameSetting] in Config/gameCfg.txt, which serves "
    "updates only";
constexpr std::string_view kNoStorage =
    "No objectStorage setting is given, so string tables cannot be downloaded (cdnUrl serves updates only): set it "
    "with --set objectStorage=URL";

std::string Storage() {
    return Vessa::Application::Setting("objectStorage");
}

/// Empty while the game configuration has not been read.
std::string CdnUrl() {
    const Ref<Tessel::GameConfig> config = GlobalSetting::runtimeConfig();
    // A configuration without an address and one not yet read both give an empty string.
    return config ? Tessel::GameConfigEx::GetLocalServerUrl(*config).value_or("") : "";
}

/// For an address without a server.
std::string Unset(bool hasCdnUrl) {
    // Both kinds of download share this flag, so the first failure decides which of the two
    // messages appears, and later ones are silent.
    static bool said = false;
    if (!std::exchange(said, true)) Vessa::Log::Warning(hasCdnUrl ? kNoStorage : kNoServer);
    return "";
}

}  // namespace

namespace ContentServer {

std::string ForStringTables() {
    const std::string storage = Storage();
    // `cdnUrl` only selects the message here; it is never returned for string tables.
    return storage.empty() ? Unset(!CdnUrl().empty()) : storage;
}

std::string ForUpdates() {
    std::string cdnUrl = CdnUrl();
    if (!cdnUrl.empty()) return cdnUrl;
    const std::string storage = Storage();
    // `cdnUrl` is known to be empty at this point, hence `false`.
    return storage.empty() ? Unset(false) : storage;
}

}  // namespace ContentServer
