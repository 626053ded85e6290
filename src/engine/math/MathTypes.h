#pragma once

namespace Vessa {

void RegisterMathTypes();

}  // namespace Vessa
