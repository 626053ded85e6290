#pragma once

namespace Vessa {

void RegisterVideoTypes();

}  // namespace Vessa
