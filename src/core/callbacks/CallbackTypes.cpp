/*
 * Registers the trigger manager and the animation event listener with the reflection layer in one
 * call.
 */
#include "core/callbacks/CallbackTypes.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "core/callbacks/LuaEventListener.h"
#include "engine/reflect/Type.h"

void RegisterCallbackTypes() {
    Register<GameLogic::EntityTriggerManager, LuaEventListener>();
}
