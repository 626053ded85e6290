#pragma once

namespace Vessa {

void RegisterRigTypes();

}  // namespace Vessa
