#pragma once

#include <string_view>

/// The package that ships with the app. The launch logs a package that it cannot mount and goes on, and then waits for
/// ever for what the package should have held; the host looks first, so that a wrong `--app` gets an answer.
namespace ShippedPackage {

/// Ends each line about a wrong `--app`.
constexpr std::string_view kWhatAppTakes =
    "--app takes the streaming-assets folder that holds AssetBundles/Package0.sfp, or a zip that stores "
    "assets/AssetBundles/Package0.sfp uncompressed";

/// Opens the shipped packages as the mount will, from `Application`'s paths, and leaves the clean marker alone. Raises
/// an `Error` whose one line says what is wrong and what `--app` takes.
void Check();

}  // namespace ShippedPackage
