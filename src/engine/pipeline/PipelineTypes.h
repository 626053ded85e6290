#pragma once

namespace Vessa {

void RegisterPipelineTypes();

}  // namespace Vessa
