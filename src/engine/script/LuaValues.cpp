// Values on their way to and from the Lua stack, and the Lua values that compiled code holds.

#include <lauxlib.h>

#include "engine/script/Interpreter.h"

namespace Vessa {

/// Keeps one Lua value from the collector.
class LuaReference {
public:
    // The Lua address serves as the key in `references`. It stays unique while this object lives,
    // because the registry slot keeps the value from being collected and its address from being
    // reused. `index` may be negative, since it is used before the constructor pushes.
    LuaReference(lua_State* L, int index) : interpreter_(&Interpreter::Of(L)), address_(lua_topointer(L, index)) {
        interpreter_->FreeDroppedSlots(L);
        lua_pushvalue(L, index);
        slot_ = luaL_ref(L, LUA_REGISTRYINDEX);
        // The map holds a plain pointer and does not own the object, so the destructor has to
        // erase the entry.
        interpreter_->references[address_] = this;
    }
    LuaReference(const LuaReference&) = delete;
    LuaReference& operator=(const LuaReference&) = delete;
    virtual ~LuaReference() {
        // After `Orphan` there is no interpreter left to tell, so an object that outlives it goes
        // without touching the map or the queue.
        if (!interpreter_) return;
        interpreter_->references.erase(address_);
        // The slot is only queued here. The value stays in the registry until the queue is worked
        // off, which the next constructor asks for before it takes a slot of its own.
        interpreter_->droppedSlots.push_back(slot_);
    }

    virtual Shared& Self() = 0;
    virtual void Orphan() = 0;

    /// False for a value of another interpreter, which crosses as an ordinary object.
    bool PushTo(lua_State* L) const {
        // A slot number means something only in its own registry. An orphaned reference fails this
        // test too, since its pointer is null. On false nothing has been pushed.
        if (interpreter_ != &Interpreter::Of(L)) return false;
        lua_rawgeti(L, LUA_REGISTRYINDEX, slot_);
        return true;
    }

protected:
    Interpreter& GetInterpreter() const {
        if (!interpreter_) throw Error("the interpreter is closed");
        return *interpreter_;
    }

    Interpreter* interpreter_;
    const void* address_;
    int slot_;
};

namespace {

template <class Base>
class Held : public Base, public LuaReference {
public:
    Held(lua_State* L, int index) : LuaReference(L, index) {}

    Shared& Self() final { return *this; }
    void Orphan() final {
        // Cleared before `Retire`, so that whatever that sets off already finds the interpreter
        // gone.
        interpreter_ = nullptr;
        this->Retire();
    }
};

/// A coroutine or foreign userdata: compiled code can only hand it back.
class LuaOpaque final : public Held<Shared> {
public:
    using Held::Held;
    std::string ToString() const override { return "userdata"; }
};

class LuaFunction final : public Held<Callable> {
public:
    using Held::Held;
    std::string ToString() const override { return "function"; }
    Value Call(std::span<const Value> arguments) override { return GetInterpreter().Call(slot_, arguments); }
};

/// `Get` and `Set` honour metamethods, so that an object of a script's class serves as an interface. The length and
/// the entries are the table's own.
class LuaTable final : public Held<Table> {
public:
    using Held::Held;
    std::string ToString() const override { return "table"; }

    Value Get(const Value& key) const override {
        // The arguments lie on the stack from index 1, so the lambda finds the table at 1 and the
        // key on top. `lua_gettable` replaces the key by the result and may run a script's
        // `__index`, hence the detour through `Call`.
        const Value arguments[] = {ToValue(*this), key};
        return GetInterpreter().Call(0, arguments, [](lua_State* L) { return lua_gettable(L, 1), 1; });
    }

    void Set(const Value& key, const Value& value) override {
        const Value arguments[] = {ToValue(*this), key, value};
        // `lua_settable` takes both key and value off the stack, so there are no results to hand
        // back.
        GetInterpreter().Call(0, arguments, [](lua_State* L) { return lua_settable(L, 1), 0; });
    }

    std::size_t Length() const override {
        lua_State* L = PushSelf();
        const std::size_t length = lua_rawlen(L, -1);
        lua_pop(L, 1);
        return length;
    }

    std::vector<Value> Items() const override {
        // A sparse table can claim a length far beyond what it holds.
        constexpr std::size_t kMostHoles = 1024;
        lua_State* L = PushSelf();
        std::vector<Value> items;
        std::size_t holes = 0;
        // Holes are kept as nil values, so that positions still match: {1, nil, 3} with length 3
        // gives three items. The loop ends at the 1025th hole, while exactly 1024 still pass.
        for (std::size_t key = 1, length = lua_rawlen(L, -1); key <= length && holes <= kMostHoles; ++key) {
            holes += lua_rawgeti(L, -1, static_cast<lua_Integer>(key)) == LUA_TNIL;
            items.push_back(Read(L, -1));
            lua_pop(L, 1);
        }
        // The table is popped before the throw, which leaves the stack as it was found.
        lua_pop(L, 1);
        if (holes > kMostHoles) throw ConversionError("expected a sequence, got a sparse table");
        return items;
    }

    std::vector<Entry> Entries() const override {
        lua_State* L = PushSelf();
        std::vector<Entry> entries;
        // `lua_next` takes the previous key from the top and pushes the next key and its value.
        // Popping one slot therefore drops the value and leaves the key to continue from. `Read`
        // must not change that key in place, or the walk would lose its position.
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) entries.push_back({Read(L, -2), Read(L, -1)});
        lua_pop(L, 1);
        return entries;
    }

private:
    // Leaves the table on top of the stack. The caller has to pop it.
    lua_State* PushSelf() const {
        lua_State* L = GetInterpreter().Thread();
        if (!lua_checkstack(L, LUA_MINSTACK)) throw Error("stack overflow");
        PushTo(L);
        return L;
    }
};

template <class Reference>
Value Hold(lua_State* L, int index) {
    // A value that is already held gives the same object again, so a table read twice is one
    // `LuaTable` and compiled code can compare handles. Only a value that is not in the map gets a
    // new reference.
    const auto& references = Interpreter::Of(L).references;
    const auto known = references.find(lua_topointer(L, index));
    if (known != references.end()) return ToValue(known->second->Self());
    if (!lua_checkstack(L, 3)) throw Error("stack overflow");
    return New<Reference>(L, index);
}

void PushCopy(lua_State* L, const TableCopy& table) {
    if (!lua_checkstack(L, LUA_MINSTACK)) throw Error("stack overflow");
    // The sizes only reserve room. Items take the keys from 1 up, and the entries follow, so an
    // entry with the key 1 replaces the first item.
    lua_createtable(L, static_cast<int>(table.items.size()), static_cast<int>(table.entries.size()));
    lua_Integer index = 0;
    for (const Value& item : table.items) {
        Push(L, item);
        lua_rawseti(L, -2, ++index);
    }
    for (const auto& [key, value] : table.entries) {
        Push(L, key);
        // Comparing the key with itself fails only for NaN. `lua_rawset` would raise a Lua error
        // for either kind of key.
        if (lua_isnil(L, -1) || !lua_rawequal(L, -1, -1)) {  // Nil and NaN are no keys.
            lua_pop(L, 1);
            continue;
        }
        Push(L, value);
        lua_rawset(L, -3);
    }
}

void PushObject(lua_State* L, const Value& value) {
    const Shared* object = value.FindObject();
    if (!object) return lua_pushnil(L);
    const TypeInfo* type = &object->GetType();
    if (type == &TypeOf<TableCopy>()) return PushCopy(L, static_cast<const TableCopy&>(*object));
    const bool isLuaValue =
        type == &TypeOf<LuaTable>() || type == &TypeOf<LuaFunction>() || type == &TypeOf<LuaOpaque>();
    // `PushTo` comes first and pushes nothing when it fails, so exactly one value lands on the
    // stack either way. A handle from another or a closed interpreter goes in as an instance.
    if (!isLuaValue || !dynamic_cast<const LuaReference&>(*object).PushTo(L)) PushInstance(L, value);
}

}  // namespace

void Push(lua_State* L, const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Nil: return lua_pushnil(L);
        case Value::Kind::Bool: return lua_pushboolean(L, value.AsBool());
        case Value::Kind::Integer: return lua_pushinteger(L, value.AsInteger());
        case Value::Kind::Number: return lua_pushnumber(L, value.AsNumber());
        case Value::Kind::Text: lua_pushlstring(L, value.AsText().data(), value.AsText().size()); return;
        case Value::Kind::Struct: return PushInstance(L, value);
        case Value::Kind::Object: return PushObject(L, value);
    }
}

Value Read(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            // Keeps Lua's two kinds of number apart: 3 becomes an integer, 3.0 a floating-point
            // number.
            return lua_isinteger(L, index) ? Value(lua_tointeger(L, index)) : Value(lua_tonumber(L, index));
        case LUA_TSTRING: {
            std::size_t size = 0;
            // Reached only for real strings. On a number `lua_tolstring` would convert the stack
            // slot itself, which would upset the `lua_next` walk in `Entries`. The size is passed
            // on because a Lua string may contain zeros.
            const char* text = lua_tolstring(L, index, &size);
            return std::string_view(text, size);
        }
        case LUA_TTABLE: return Hold<LuaTable>(L, index);
        case LUA_TFUNCTION: return Hold<LuaFunction>(L, index);
        default: {
            std::optional<Value> instance = ReadInstance(L, index);
            return instance ? std::move(*instance) : Hold<LuaOpaque>(L, index);
        }
    }
}

// Replaces a userdata argument by the result of its `ToBytes` method and leaves other arguments
// alone. `argument` must be a positive index, since the pushes would shift a negative one. The
// stack height ends as it began.
void UnwrapBytes(lua_State* L, int argument) {
    if (lua_type(L, argument) != LUA_TUSERDATA) return;
    if (lua_getfield(L, argument, "ToBytes") != LUA_TFUNCTION) {
        lua_pop(L, 1);
        return;
    }
    lua_pushvalue(L, argument);
    lua_call(L, 1, 1);
    lua_replace(L, argument);
}

void OrphanReferences(Interpreter& interpreter) {
    // The map is moved out first, so `interpreter.references` is already empty when the first
    // `Orphan` runs.
    for (const auto& [address, reference] : std::exchange(interpreter.references, {})) reference->Orphan();
}

}  // namespace Vessa
