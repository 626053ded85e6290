#pragma once

#include "core/logging/Logger.h"

/// Logs a line of host traffic, in the form that the host's team searches its logs for.
inline void LogHostTraffic(std::string_view name, std::string_view detail = {}) {
    Logger::Log(Format("-----------  {0} --------------{1}", name, detail));
}
