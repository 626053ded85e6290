#pragma once

namespace Vessa {

void RegisterModelTypes();

}  // namespace Vessa
