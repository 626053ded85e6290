#pragma once

namespace Vessa {

void RegisterTextTypes();

}  // namespace Vessa
