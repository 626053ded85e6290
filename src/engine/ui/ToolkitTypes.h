#pragma once

namespace Vessa {

void RegisterToolkitTypes();

}  // namespace Vessa
