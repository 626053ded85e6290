// An ini file from the packages: the game configuration, gameCfg.txt, or the version file, verInfo.txt, read as the
// launch reads them, and each of its values as a script may read it.

#include "FuzzTarget.h"
#include "core/config/GameConfigEx.h"
#include "core/config/Version.h"

using namespace Tessel;

namespace {

/// What the launch takes of either file.
void ReadAsLaunch(GameConfig& config) {
    GameConfigEx::TesselLog(config);
    GameConfigEx::GetChannel(config);
    GameConfigEx::GetNoticeVersion(config);
    GameConfigEx::GetLocalServerUrl(config);
    GameConfigEx::IsOpenGameUpdate(config);
    for (const GameConfig::Text& version : {config.GetResVersion(), config.GetAppVersion()}) {
        Fuzz::Guarded([&] { Version::Parse(version.value_or("")); });
    }
    config.GetFileMap();
    // How a mount sets the version of a persistent package against the app's own.
    const std::string code = config.GetVerCode().value_or("");
    GameConfig::CheckIsNewVersion("1.0.0", code);
    GameConfig::CheckIsNewVersion(code, "1.0.0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::Guarded([&] {
        const auto config = New<GameConfig>();
        config->Load(Bytes(data, data + size));
        ReadAsLaunch(*config);
        for (const std::string& section : config->proxy.Keys()) {
            for (const std::string& key : config->proxy[section].Keys()) {
                config->GetString(section, key);
                config->GetInt(section, key);
                config->GetFloat(section, key);
                config->GetBool(section, key);
            }
        }
        config->GetContents();
    });
}
