#include "core/CoreTypes.h"

#include "packagefs/PackageTypes.h"

void RegisterCoreTypes() {
    RegisterPackageTypes();
}
