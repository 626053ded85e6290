/*
 * Registers the version type with the reflection layer for scripts.
 */
#include "core/config/ConfigTypes.h"

#include "core/config/Version.h"
#include "engine/reflect/Type.h"

void RegisterConfigTypes() {
    Register<Tessel::Version>();
}
