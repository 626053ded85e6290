/*
 * Publishes the listener to the scripts; reading `luaFunc` looks the global up first, so it can be
 * filled before any event.
 */
#include "core/callbacks/LuaEventListener.h"

#include "engine/reflect/Type.h"

void LuaEventListener::Describe(Type<LuaEventListener>& type) {
    type.Exposed()
        .Property("luaFunc", [](LuaEventListener& self) { return self.m_LuaFunc.Fetch(); })
        .Method("OnAnimationEvent", &LuaEventListener::OnAnimationEvent, Message);
}
