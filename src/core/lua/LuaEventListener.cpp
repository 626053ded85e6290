#include "core/lua/LuaEventListener.h"

#include "engine/reflect/Type.h"

void LuaEventListener::Describe(Type<LuaEventListener>& type) {
    type.Exposed().Method("OnAnimationEvent", &LuaEventListener::OnAnimationEvent, Message);
}
