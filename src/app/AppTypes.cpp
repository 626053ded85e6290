/*
 * Registers the UI types, then `GameLaunch`, and adds the built-in screens last.
 */
#include "app/AppTypes.h"

#include "app/BuiltinScreens.h"
#include "app/launch/GameLaunch.h"
#include "engine/reflect/Type.h"
#include "ui/UiTypes.h"

void RegisterAppTypes() {
    RegisterUiTypes();
    Register<GameLaunch>();
    AddBuiltinScreens();
}
