/*
 * Registers both halves of the host bridge with the reflection system.
 */
#include "bridge/host/HostTypes.h"

#include "bridge/host/NativeToVessa.h"
#include "bridge/host/VessaToNative.h"
#include "engine/reflect/Type.h"

void RegisterHostTypes() {
    Register<NativeToVessa, VessaToNative>();
}
