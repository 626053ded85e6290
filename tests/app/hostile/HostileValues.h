#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/reflect/TypeInfo.h"

/// Names an asset, and a file in the working directory. No text here is a path that leaves it, or could name a host
/// other than loopback.
inline constexpr std::string_view kOrdinaryText = "a b.txt";

/// Lua expressions for a parameter, in terms of the `HostileStage`'s globals. The first is an ordinary one.
const std::vector<std::string>& ArgumentsFor(const Vessa::Shape& shape);

/// What a template might hold for a stored member.
std::vector<Vessa::Json> StoredValuesFor(const Vessa::Shape& shape, int depth = 0);
