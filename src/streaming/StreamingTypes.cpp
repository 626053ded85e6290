/*
 * Makes the streaming part's components known to the reflection registry. It runs the core,
 * resource and update registrations first, so one call covers those groups as well.
 */
#include "streaming/StreamingTypes.h"

#include "core/CoreTypes.h"
#include "engine/reflect/Type.h"
#include "streaming/downloads/AsyncDownSingleton.h"
#include "streaming/downloads/AsyncLoadRawImageSingleton.h"
#include "streaming/resources/ResourceTypes.h"
#include "streaming/update/UpdateTypes.h"
#include "streaming/web/WebComponent.h"

void RegisterStreamingTypes() {
    RegisterCoreTypes();
    Tessel::RegisterResourceTypes();
    RegisterUpdateTypes();
    Register<AsyncDownSingleton, AsyncLoadRawImageSingleton, Tessel::WebComponent, Tessel::VessaWebRequestTest>();
}
