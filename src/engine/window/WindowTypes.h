#pragma once

namespace Vessa {

void RegisterWindowTypes();

}  // namespace Vessa
