/*
 * Calls Lua functions from compiled code and carries errors across the border in both directions.
 * Call runs a function under NoteTraceback and turns a failure into a ScriptError; PushError turns
 * an exception back into a Lua message and restores its traceback. Freed slots and idle actions
 * wait in lists until it is their turn.
 */
#include "engine/script/Interpreter.h"

#include <lauxlib.h>

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"

namespace Vessa {
namespace {

/// Runs where an error is raised, while its stack still stands.
int NoteTraceback(lua_State* L) {
    std::size_t size = 0;
    const char* text = luaL_tolstring(L, 1, &size);
    const std::string_view message(text, size);
    Interpreter& interpreter = Interpreter::Of(L);
    // An error passing through again with the same message keeps its first traceback, which
    // reaches deeper than one taken here.
    if (message != interpreter.errorMessage || interpreter.errorTraceback.empty()) {
        luaL_traceback(L, L, nullptr, 1);
        interpreter.errorTraceback = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    return 1;
}

}  // namespace

Interpreter& Interpreter::Of(lua_State* L) {
    // Lua copies the main thread's extra space into each new coroutine, so this works from any of
    // them.
    return **static_cast<Interpreter**>(lua_getextraspace(L));
}

void Interpreter::FreeDroppedSlots(lua_State* L) {
    if (droppedSlots.empty() || !lua_checkstack(L, 2)) return;
    for (const int slot : droppedSlots) luaL_unref(L, LUA_REGISTRYINDEX, slot);
    droppedSlots.clear();
}

void Interpreter::RunIdleActions() {
    if (idleActions.empty() || IsRunning()) return;
    // The list is emptied first, so an action that calls into Lua, and so comes back here, cannot
    // run this batch twice.
    for (const auto& action : std::exchange(idleActions, {})) Guarded(action);
}

Value Interpreter::Call(int slot, std::span<const Value> arguments, int (*function)(lua_State*)) {
    constexpr int kSpareSlots = 8;
    if (!main || closing) throw Error("the interpreter is closed");
    lua_State* L = Thread();
    const int count = static_cast<int>(arguments.size());
    if (!lua_checkstack(L, count + kSpareSlots)) throw Error("stack overflow");

    // Keeps the state alive if the script drops its last reference. Declared before `leave`, it is
    // released after the stack is restored.
    const Ref<LuaState> held = owner;
    const int base = lua_gettop(L);
    ++callsIntoLua;
    const ScopeExit leave([&] {
        lua_settop(L, base);
        --callsIntoLua;
        if (!idleActions.empty()) RunIdleActions();
    });

    lua_pushcfunction(L, NoteTraceback);
    if (function) {
        lua_pushcfunction(L, function);
    } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    }
    for (const Value& argument : arguments) Push(L, argument);
    if (lua_pcall(L, count, 1, base + 1) == LUA_OK) return Read(L, -1);

    errorMessage.clear();
    const char* message = lua_tostring(L, -1);
    throw ScriptError(message ? message : "error in error handling", std::exchange(errorTraceback, {}));
}

void PushError(lua_State* L, const Member* member, const std::exception& error) {
    lua_settop(L, 0);
    if (const auto* passing = dynamic_cast<const ScriptError*>(&error)) {
        Interpreter::Of(L).errorMessage = passing->what();
        Interpreter::Of(L).errorTraceback = passing->Stack();
        lua_pushstring(L, passing->what());
        return;
    }
    luaL_where(L, 1);
    lua_pushstring(L, ((member ? member->FullName() + ": " : "") + error.what()).c_str());
    lua_concat(L, 2);
}

// Jumps out and does not return, so FromLua calls it after its catch block has ended.
int RaisePushedError(lua_State* L) {
    return lua_error(L);
}

}  // namespace Vessa
