#pragma once

namespace Vessa {

void RegisterParticleTypes();

}  // namespace Vessa
