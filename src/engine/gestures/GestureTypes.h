#pragma once

namespace Vessa {

void RegisterGestureTypes();

}  // namespace Vessa
