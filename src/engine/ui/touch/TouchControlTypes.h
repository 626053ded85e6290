#pragma once

namespace Vessa {

void RegisterTouchControlTypes();

}  // namespace Vessa
