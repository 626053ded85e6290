#pragma once

#include <functional>
#include <string_view>

#include "engine/frame/Time.h"

namespace Vessa {

/// Feeds `Input` from JSON lines, in the order of their times:
///
///     {"time": 1.5, "press": [200, 150], "finger": 1}
///     {"time": 2, "move": [200, 260], "finger": 1}
///     {"time": 4, "release": true, "finger": 1}
///
/// "time" is seconds on `clock`, places are screen points, and "finger" is 0 unless given. The other actions
/// are "scroll": notches, "text": "typed", and "keyDown" or "keyUp" with a character or a key code.
/// Raises an `Error` that names the line of a mistake.
void ReplayInput(std::string_view lines, std::function<double()> clock = &Time::PreciseUnscaledNow);

}  // namespace Vessa
