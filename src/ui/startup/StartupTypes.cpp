/*
 * Registers the start-up folder's three component types in one call.
 */
#include "ui/startup/StartupTypes.h"

#include "engine/reflect/Type.h"
#include "ui/startup/SplashImage.h"
#include "ui/startup/UIUpNotice.h"
#include "ui/startup/UIUpdater.h"

void RegisterStartupTypes() {
    Register<SplashImage, UIUpdater, UIUpNotice>();
}
