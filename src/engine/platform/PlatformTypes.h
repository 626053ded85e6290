#pragma once

namespace Vessa {

void RegisterPlatformTypes();

}  // namespace Vessa
