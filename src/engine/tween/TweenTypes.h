#pragma once

namespace Vessa {

void RegisterTweenTypes();

}  // namespace Vessa
