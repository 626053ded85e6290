/*
 * Registers the three notch components with the reflection system in one call.
 */
#include "bridge/notch/NotchTypes.h"

#include "bridge/notch/NotchAdapters.h"
#include "bridge/notch/NotchHelper.h"
#include "engine/reflect/Type.h"

void RegisterNotchTypes() {
    Register<MaskAdapter, NotchAdapter, NotchHelper>();
}
