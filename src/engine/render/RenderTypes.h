#pragma once

namespace Vessa {

void RegisterRenderTypes();

}  // namespace Vessa
