#pragma once

#include "engine/reflect/TypeInfo.h"

namespace Vessa {

/// Calls the method of that name, if `receiver` has one that allows `access`, with as many of the arguments as it
/// takes. False when there is none.
bool CallByName(Shared& receiver, std::string_view method, std::span<const Value> arguments, Access access = Message);

}  // namespace Vessa
