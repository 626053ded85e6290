#pragma once

namespace Vessa {

void RegisterNetTypes();

}  // namespace Vessa
