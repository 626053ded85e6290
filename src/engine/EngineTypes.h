#pragma once

namespace Vessa {

/// Describes the engine's own types. Further calls do nothing.
void RegisterEngineTypes();

}  // namespace Vessa
