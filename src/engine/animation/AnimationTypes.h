#pragma once

namespace Vessa {

void RegisterAnimationTypes();

}  // namespace Vessa
