#pragma once

// The inside of the script room: what its files share about one Lua state.

#include <unordered_map>

#include "engine/reflect/TypeInfo.h"
#include "engine/script/LuaState.h"

struct lua_State;

namespace Vessa {

class LuaReference;

struct Interpreter {
    LuaState* owner = nullptr;
    /// Null once closed.
    lua_State* main = nullptr;
    /// The coroutine that is inside compiled code. Calls back into Lua go through it, so that Lua's own count of nested
    /// C calls stays true and endless recursion ends in an error.
    lua_State* active = nullptr;
    int callsIntoLua = 0;
    bool closing = false;

    std::vector<LuaState::ModuleLoader> loaders;
    std::vector<std::function<void()>> idleActions;

    /// The Lua values that compiled code holds, by their address in Lua.
    std::unordered_map<const void*, LuaReference*> references;
    /// Registry slots of dropped references. A destructor may run anywhere, so they are freed later.
    std::vector<int> droppedSlots;

    /// The last error and where it arose, kept while it passes through compiled code.
    std::string errorMessage;
    std::string errorTraceback;

    static Interpreter& Of(lua_State* L);
    lua_State* Thread() const { return active ? active : main; }
    bool IsRunning() const { return active || callsIntoLua > 0; }

    void FreeDroppedSlots(lua_State* L);
    void RunIdleActions();

    /// Calls the function in a registry slot, or else `function`, and gives its first result. Raises a `ScriptError`.
    Value Call(int slot, std::span<const Value> arguments, int (*function)(lua_State*) = nullptr);
};

/// Pushes a value. Plain copies of lists and maps become tables; objects keep their identity.
void Push(lua_State* L, const Value& value);
Value Read(lua_State* L, int index);
/// Replaces an argument that is an object, such as a pooled array, by the string that its `ToBytes` gives.
void UnwrapBytes(lua_State* L, int argument);

/// Pushes the userdata of an object, a struct or a class.
void PushInstance(lua_State* L, const Value& value);
/// The object or struct of one of our userdata; nothing for any other value.
std::optional<Value> ReadInstance(lua_State* L, int index);

/// Makes the global `Vintora`.
void OpenTypes(lua_State* L);
/// Empties every handle to a Lua value.
void OrphanReferences(Interpreter& interpreter);

/// Pushes the message for a failure of compiled code; `member` may be null.
void PushError(lua_State* L, const Member* member, const std::exception& error);
int RaisePushedError(lua_State* L);

/// Runs the body of a function that Lua calls. This is the one place where exceptions become Lua errors.
template <class Body>
int FromLua(lua_State* L, const Member* member, const Body& body) {
    struct Entry {
        Interpreter& interpreter;
        lua_State* previous;
        ~Entry() { interpreter.active = previous; }
    };
    Interpreter& interpreter = Interpreter::Of(L);
    try {
        const Entry entry{interpreter, std::exchange(interpreter.active, L)};
        if (interpreter.closing) throw Error("the interpreter is closing");
        return body();
    } catch (const std::exception& error) {
        PushError(L, member, error);
    }
    return RaisePushedError(L);
}

}  // namespace Vessa
