#include "packagefs/PackageTypes.h"

#include "engine/EngineTypes.h"

void RegisterPackageTypes() {
    Vessa::RegisterEngineTypes();
}
