#pragma once

namespace Vessa {

void RegisterSceneTypes();

}  // namespace Vessa
