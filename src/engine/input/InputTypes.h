#pragma once

namespace Vessa {

void RegisterInputTypes();

}  // namespace Vessa
