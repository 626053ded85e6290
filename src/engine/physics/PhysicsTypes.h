#pragma once

namespace Vessa {

void RegisterPhysicsTypes();

}  // namespace Vessa
