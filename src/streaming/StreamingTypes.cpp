#include "streaming/StreamingTypes.h"

#include "core/CoreTypes.h"

void RegisterStreamingTypes() {
    RegisterCoreTypes();
}
