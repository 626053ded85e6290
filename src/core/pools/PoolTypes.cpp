/*
 * Registers the pool helper class with the reflection system by type.
 */
#include "core/pools/PoolTypes.h"

#include "core/pools/CustomDataStructHelper.h"
#include "engine/reflect/Type.h"

void RegisterPoolTypes() {
    Register<CustomDataStruct::CustomDataStructHelper>();
}
