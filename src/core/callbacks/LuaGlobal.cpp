/*
 * Looks a function up by name in the Lua host's interpreter, on behalf of each `LuaGlobal`.
 */
#include "core/callbacks/LuaGlobal.h"

#include "core/lua/LumoManager.h"
#include "engine/frame/FrameLoop.h"

Ref<Callable> FindLuaFunction(std::string_view name) {
    // During shutdown only a host that still exists is used; `Instance()` is not asked for one
    // that is gone.
    if (FrameLoop::IsShuttingDown() && !LumoManager::Existing()) return nullptr;
    const Ref<LuaState>& luaEnv = LumoManager::Instance().GetLuaEnv();
    return luaEnv ? luaEnv->Get<Ref<Callable>>(name) : nullptr;
}
