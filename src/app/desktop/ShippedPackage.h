#pragma once

/// The package that ships with the app. The launch logs a package that it cannot mount and goes on, and then waits for
/// ever for what the package should have held; the host looks first, so that a wrong `--app` gets an answer.
namespace ShippedPackage {

/// Opens the shipped packages as the mount will, from `Application`'s paths, and leaves the clean marker alone. Raises
/// an `Error` whose one line says what is wrong and what `--app` takes.
void Check();

}  // namespace ShippedPackage
