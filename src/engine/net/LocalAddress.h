#pragma once

#include <string>

#include "engine/base/Bytes.h"

namespace Vessa {

/// "file://<path>", "jar:file://<zip>!/<entry>" or an absolute path.
bool IsLocalAddress(std::string_view address);
/// Raises an `Error` when there is no such file, or it is damaged. Any thread.
Bytes ReadLocalAddress(std::string_view address);

}  // namespace Vessa
