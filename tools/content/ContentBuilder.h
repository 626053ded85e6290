#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Content {

struct BuildOptions {
    /// Three numbers each. A device updates when the resource version differs from its own.
    std::string appVersion = "1.0.0";
    std::string resVersion = "1.0.0";
    /// A device whose own code differs drops its earlier updates.
    int code = 1;
    /// Hears of each bundle when it is written.
    std::function<void(std::size_t done, std::size_t total)> progress = {};
};

struct BuildResult {
    std::size_t assetCount = 0;
    std::string packagePath;
    /// Without "gameCfg.txt" the content does not launch.
    bool hasGameConfig = false;
    /// One line each, about content that may not work as its author meant.
    std::vector<std::string> warnings;
};

/// Makes `out`/app, which ships with the app, and `out`/server from the folder `source`; docs/content.md has the
/// layouts. What an earlier build left in `out`/server stays for the devices that are still fetching it, and the
/// version files are replaced last. Every asset is checked first, and then an `Error` raised that names each source
/// file at fault (`Refusals`). Assets are read as a device reads them, with the classes that are registered: the tool
/// registers the module's.
BuildResult Build(const std::string& source, const std::string& out, const BuildOptions& options = {});

}  // namespace Content
