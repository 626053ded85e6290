#pragma once

namespace Vessa {

void RegisterNavigationTypes();

}  // namespace Vessa
