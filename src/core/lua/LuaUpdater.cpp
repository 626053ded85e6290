#include "core/lua/LuaUpdater.h"

#include "core/logging/Logger.h"

namespace {

template <class Hook, class... Arguments>
void CallHook(std::string_view errorPrefix, const Hook& hook, Arguments... arguments) {
    try {
        hook(arguments...);
    } catch (const std::exception& error) {
        Logger::LogError(std::string(errorPrefix) + error.what() + " + \n + " + StackOf(error));
    }
}

}  // namespace

void LuaUpdater::OnInit(LuaState& luaEnv) {
    luaUpdate = luaEnv.Get<decltype(luaUpdate)>("Update");
    luaLateUpdate = luaEnv.Get<decltype(luaLateUpdate)>("LateUpdate");
    luaFixedUpdate = luaEnv.Get<decltype(luaFixedUpdate)>("FixedUpdate");
}

void LuaUpdater::OnDispose() {
    luaUpdate = nullptr;
    luaLateUpdate = nullptr;
    luaFixedUpdate = nullptr;
}

void LuaUpdater::OnFrame() {
    CallHook("luaUpdate err :  + ", luaUpdate, Time::Delta(), Time::UnscaledDelta());
}

void LuaUpdater::OnLateFrame() {
    CallHook("luaLateUpdate err :  + ", luaLateUpdate);
}

void LuaUpdater::OnFixedStep() {
    CallHook("luaFixedUpdate err :  + ", luaFixedUpdate, Time::FixedDelta());
}
