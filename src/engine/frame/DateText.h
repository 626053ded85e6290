#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/frame/Clock.h"

namespace Vessa {

/// Reads year, month and day joined by "-" or "/", then perhaps a blank or "T" and "hour:minute" or
/// "hour:minute:second". Nothing for another form, or for a date or time that does not exist.
std::optional<DateTime> ParseDateTime(std::string_view text);
/// "2023/05/10 10:00:00".
std::string FormatDateTime(const DateTime& time);

}  // namespace Vessa
