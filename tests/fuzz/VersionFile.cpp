// A version file, verInfo.txt, as the hot update downloads it and reads it against the device's own.

#include "FuzzTarget.h"
#include "core/config/Version.h"
#include "packagefs/ini/GameConfig.h"

using Tessel::GameConfig;
using Tessel::Version;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::Guarded([&] {
        const auto server = New<GameConfig>();
        server->Load(Bytes(data, data + size));
        const Version local(1, 0, 0);
        for (const GameConfig::Text& text : {server->GetAppVersion(), server->GetResVersion()}) {
            const std::optional<Version> version = Version::TryParse(text.value_or(""));
            if (version) Format("{0} against {1}: {2}", *version, local, version->CompareTo(local));
            // How a mount compares a package's version with the shipped one.
            GameConfig::CheckIsNewVersion(local.ToString(), text.value_or(""));
        }
        server->GetFileMap();
        server->GetVerCode();
        server->GetContents();
    });
}
