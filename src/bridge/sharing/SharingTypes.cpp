/*
 * Makes `ScreenshotTool` known to the reflection system through `Register`.
 */
#include "bridge/sharing/SharingTypes.h"

#include "bridge/sharing/ScreenshotTool.h"
#include "engine/reflect/Type.h"

void RegisterSharingTypes() {
    Register<ScreenshotTool>();
}
