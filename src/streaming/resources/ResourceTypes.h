#pragma once

namespace Tessel {

void RegisterResourceTypes();

}  // namespace Tessel
