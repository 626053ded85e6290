#pragma once

#include <string>

namespace Content {

/// A line for each file of a package: its stored name, its size and, where the package's own file map knows it, the
/// name of its bundle. Raises an `Error` for a file that is no sound package.
std::string ListPackage(const std::string& path);

}  // namespace Content
