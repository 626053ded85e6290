// Described types as scripts see them: the userdata of objects, structs and classes, and the table `Vintora`.

#include <algorithm>
#include <cstring>
#include <memory>

#include <lauxlib.h>

#include "engine/base/Text.h"
#include "engine/script/Interpreter.h"

namespace Vessa {
namespace {

// Only their addresses matter.
char instanceTag;
char knownObjectsKey;
char classMetatableKey;

struct Instance {
    enum class Kind { Object, Box, Struct };

    const void* tag;
    /// Of the object, or of the struct in the box. It still names an object that has been destroyed.
    const TypeInfo* type;
    Kind kind;
    union {
        Anchor* anchor;  // Null once collected.
        alignas(8) unsigned char data[Value::kInlineSize];
    };
};

Instance* ToInstance(lua_State* L, int index) {
    auto* instance = static_cast<Instance*>(lua_touserdata(L, index));
    return instance && lua_rawlen(L, index) == sizeof(Instance) && instance->tag == &instanceTag ? instance : nullptr;
}

/// What the first argument gives `member` to work on. The stack keeps it alive for the call.
Target SelfFor(lua_State* L, const Member& member) {
    Target target;
    if (member.isStatic) return target;
    Instance* self = ToInstance(L, 1);
    if (!self || !self->type->IsA(*member.declaredBy)) {
        throw Error(Format("expected {0} before the arguments: call it with a colon", member.declaredBy->Name()));
    }
    if (self->kind == Instance::Kind::Struct) {
        target.address = self->data;
        return target;
    }
    target.owner = self->anchor ? self->anchor->object : nullptr;
    if (!target.owner) throw Error(Format("the {0} has been destroyed", self->type->Name()));
    target.address = self->kind == Instance::Kind::Box ? static_cast<Box*>(target.owner)->Content() : target.owner;
    return target;
}

/// `Read`, with the numbers that most calls carry taken on the spot.
Value ReadArgument(lua_State* L, int index) {
    if (lua_isinteger(L, index)) return lua_tointeger(L, index);
    if (lua_type(L, index) == LUA_TNUMBER) return lua_tonumber(L, index);
    return Read(L, index);
}

/// The values of a call, read off the stack. A usual number of them takes no allocation.
class Arguments {
public:
    Arguments() {}
    Arguments(const Arguments&) = delete;
    ~Arguments() { std::destroy_n(few_, count_); }

    std::span<const Value> ReadFrom(lua_State* L, int first) {
        const int last = lua_gettop(L);
        if (last - first >= kFew) {
            for (int index = first; index <= last; ++index) many_.push_back(Read(L, index));
            return many_;
        }
        for (int index = first; index <= last; ++index, ++count_) new (&few_[count_]) Value(ReadArgument(L, index));
        return {few_, count_};
    }

private:
    static constexpr int kFew = 10;

    union {
        Value few_[kFew];
    };
    std::size_t count_ = 0;
    std::vector<Value> many_;
};

int Invoke(lua_State* L, const Member& member, int firstArgument) {
    return FromLua(L, &member, [&] {
        const Target self = SelfFor(L, member);
        Arguments arguments;
        Results results;
        member.Invoke(self, arguments.ReadFrom(L, firstArgument), results);
        if (results.hasValue) Push(L, results.value);
        for (const Value& out : results.outs) {
            luaL_checkstack(L, LUA_MINSTACK, nullptr);
            Push(L, out);
        }
        return results.hasValue + static_cast<int>(results.outs.size());
    });
}

int CallMethod(lua_State* L) {
    const auto& method = *static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Invoke(L, method, method.isStatic ? 1 : 2);
}

/// Pushes a method as a function and a field as its `Member`; nil for what scripts may not reach.
void PushMember(lua_State* L, const Member* member) {
    if (!member || !member->Allows(Script)) return lua_pushnil(L);
    lua_pushlightuserdata(L, const_cast<Member*>(member));
    if (member->IsMethod()) lua_pushcclosure(L, CallMethod, 1);
}

/// Pushes what the key at 2 names, as `PushMember` does, and gives its Lua type. Each name is looked up once and then
/// found in the table at `cache`.
int LookUp(lua_State* L, int cache, const TypeInfo& type, bool isStatic) {
    lua_pushvalue(L, 2);
    const int found = lua_rawget(L, cache);
    if (found != LUA_TNIL || lua_type(L, 2) != LUA_TSTRING) return found;
    lua_pop(L, 1);
    const char* name = lua_tostring(L, 2);
    PushMember(L, isStatic ? type.FindStaticMember(name) : type.FindMember(name));
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, cache);
    return lua_type(L, -1);
}

int GetField(lua_State* L) {
    const auto& field = *static_cast<const Member*>(lua_touserdata(L, -1));
    return FromLua(L, &field, [&] {
        Push(L, field.Get(SelfFor(L, field)));
        return 1;
    });
}

int SetField(lua_State* L, int found, const TypeInfo& type) {
    if (found != LUA_TLIGHTUSERDATA)
        return luaL_error(L, "%s has no field '%s'", type.Name().c_str(), luaL_tolstring(L, 2, nullptr));
    const auto& field = *static_cast<const Member*>(lua_touserdata(L, -1));
    return FromLua(L, &field, [&] {
        if (!field.IsWritable() || field.Allows(ReadOnly)) throw Error("it is read-only");
        field.Set(SelfFor(L, field), Read(L, 3));
        return 0;
    });
}

/// Runs `body` on the first argument, which must be a live `T`.
template <class T, class Body>
int With(lua_State* L, const Body& body) {
    return FromLua(L, nullptr, [&] { return body(Convert<T>::From(Read(L, 1))); });
}

// Instances. The upvalues of `__index` and `__newindex` are the table of all members and the type.

const TypeInfo& UpvalueType(lua_State* L) {
    return *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
}

int IndexInstance(lua_State* L) {
    return lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA ? GetField(L) : 1;
}

int AssignInstance(lua_State* L) {
    return SetField(L, LookUp(L, lua_upvalueindex(1), UpvalueType(L), false), UpvalueType(L));
}

int IndexTable(lua_State* L) {
    const int found = LookUp(L, lua_upvalueindex(1), UpvalueType(L), false);
    if (found != LUA_TNIL) return found == LUA_TLIGHTUSERDATA ? GetField(L) : 1;
    return With<Table>(L, [&](Table& table) { return Push(L, table.Get(Read(L, 2))), 1; });
}

int AssignTable(lua_State* L) {
    return With<Table>(L, [&](Table& table) { return table.Set(Read(L, 2), Read(L, 3)), 0; });
}

int TableLength(lua_State* L) {
    return With<Table>(L, [&](Table& table) { return Push(L, table.Length()), 1; });
}

/// Walks the entries as they were when the loop began. The upvalues are their keys and values in turn, and the place.
int NextEntry(lua_State* L) {
    const lua_Integer place = lua_tointeger(L, lua_upvalueindex(2));
    lua_pushinteger(L, place + 2);
    lua_replace(L, lua_upvalueindex(2));
    lua_rawgeti(L, lua_upvalueindex(1), place);
    lua_rawgeti(L, lua_upvalueindex(1), place + 1);
    return 2;
}

int TablePairs(lua_State* L) {
    return With<Table>(L, [&](Table& table) {
        const auto flat = New<TableCopy>();
        for (auto& [key, value] : table.Entries()) {
            if (!key.IsNil()) flat->items.insert(flat->items.end(), {std::move(key), std::move(value)});
        }
        Push(L, flat);
        lua_pushinteger(L, 1);
        lua_pushcclosure(L, NextEntry, 2);
        return 1;
    });
}

int CallCallable(lua_State* L) {
    return With<Callable>(L, [&](Callable& callable) { return Push(L, callable.Call(Arguments().ReadFrom(L, 2))), 1; });
}

int InstanceText(lua_State* L) {
    return FromLua(L, nullptr, [&] { return Push(L, Read(L, 1).ToString()), 1; });
}

int StructsEqual(lua_State* L) {
    return FromLua(L, nullptr, [&] { return Push(L, Read(L, 1) == Read(L, 2)), 1; });
}

int Collect(lua_State* L) {
    Instance* instance = ToInstance(L, 1);
    if (!instance || instance->kind == Instance::Kind::Struct || !instance->anchor) return 0;
    Interpreter& interpreter = Interpreter::Of(L);
    lua_State* previous = std::exchange(interpreter.active, L);
    std::exchange(instance->anchor, nullptr)->Release();
    interpreter.active = previous;
    return 0;
}

void SetFunction(lua_State* L, const char* name, lua_CFunction function) {
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
}

void NewMetatable(lua_State* L, const std::string& name) {
    lua_newtable(L);
    for (const char* key : {"__name", "__metatable"}) {
        lua_pushstring(L, name.c_str());
        lua_setfield(L, -2, key);
    }
    SetFunction(L, "__tostring", InstanceText);
}

void PushMetatable(lua_State* L, const TypeInfo& type, Instance::Kind kind) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &type) != LUA_TNIL) return;
    lua_pop(L, 1);
    NewMetatable(L, type.Name());

    const bool isTable = type.IsA(TypeOf<Table>());
    const luaL_Reg accessors[] = {{"__index", isTable ? IndexTable : IndexInstance},
                                  {"__newindex", isTable ? AssignTable : AssignInstance},
                                  {nullptr, nullptr}};
    lua_newtable(L);
    for (const Member* member : type.Members()) {
        if (member->isStatic) continue;
        PushMember(L, member);
        lua_setfield(L, -2, member->name.c_str());
    }
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    luaL_setfuncs(L, accessors, 2);

    if (kind != Instance::Kind::Struct) SetFunction(L, "__gc", Collect);
    if (kind != Instance::Kind::Object) SetFunction(L, "__eq", StructsEqual);
    if (type.IsA(TypeOf<Callable>())) SetFunction(L, "__call", CallCallable);
    if (isTable) {
        SetFunction(L, "__len", TableLength);
        SetFunction(L, "__pairs", TablePairs);
    }
    for (const char* name : {"__add", "__sub", "__mul", "__div", "__unm", "__lt", "__le"}) {
        PushMember(L, type.FindStaticMember(name));
        lua_setfield(L, -2, name);
    }
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &type);
}

Instance& NewInstance(lua_State* L, const TypeInfo& type, Instance::Kind kind, int userValues = 0) {
    return *new (lua_newuserdatauv(L, sizeof(Instance), userValues)) Instance{&instanceTag, &type, kind, {nullptr}};
}

void PushHandle(lua_State* L, Shared& object, const TypeInfo& type, Instance::Kind kind) {
    Instance& instance = NewInstance(L, type, kind);
    PushMetatable(L, type, kind);
    lua_setmetatable(L, -2);
    instance.anchor = &object.GetAnchor();
    instance.anchor->Retain();
}

// Classes. A class is the userdata of its `TypeInfo`; its user value is its member cache, which also holds its
// constants and nested classes.

const TypeInfo& CheckClass(lua_State* L) {
    const Instance* instance = ToInstance(L, 1);
    luaL_argexpected(L, instance && instance->type == &TypeOf<TypeInfo>(), 1, "class");
    return static_cast<const TypeInfo&>(*instance->anchor->object);
}

int LookUpInClass(lua_State* L, const TypeInfo& type) {
    lua_getiuservalue(L, 1, 1);
    return LookUp(L, lua_gettop(L), type, true);
}

int IndexClass(lua_State* L) {
    return LookUpInClass(L, CheckClass(L)) == LUA_TLIGHTUSERDATA ? GetField(L) : 1;
}

int AssignClass(lua_State* L) {
    const TypeInfo& type = CheckClass(L);
    return SetField(L, LookUpInClass(L, type), type);
}

int Construct(lua_State* L) {
    const TypeInfo& type = CheckClass(L);
    if (!type.Constructor()) return luaL_error(L, "%s cannot be constructed", type.Name().c_str());
    return Invoke(L, *type.Constructor(), 2);
}

void PushClass(lua_State* L, const TypeInfo& type) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &type.GetAnchor()) != LUA_TNIL) return;
    lua_pop(L, 1);
    NewInstance(L, TypeOf<TypeInfo>(), Instance::Kind::Object, 1).anchor = &type.GetAnchor();
    lua_rawgetp(L, LUA_REGISTRYINDEX, &classMetatableKey);
    lua_setmetatable(L, -2);
    lua_newtable(L);
    for (const auto& [name, value] : type.Constants()) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, name.c_str());
    }
    lua_setiuservalue(L, -2, 1);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &type.GetAnchor());
}

/// Puts a class under its dotted name, below the table on top of the stack.
void Install(lua_State* L, const TypeInfo& type) {
    const int top = lua_gettop(L);
    const std::vector<std::string> names = Split(type.Name(), '.');
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        if (lua_getfield(L, -1, names[i].c_str()) == LUA_TUSERDATA) {
            lua_getiuservalue(L, -1, 1);
        } else {
            lua_pop(L, 1);
            luaL_getsubtable(L, -1, names[i].c_str());
        }
    }
    PushClass(L, type);
    lua_setfield(L, -2, names.back().c_str());
    lua_settop(L, top);
}

}  // namespace

void PushInstance(lua_State* L, const Value& value) {
    const TypeInfo& type = *value.GetType();
    Shared* object = value.FindObject();
    if (!object) {
        std::memcpy(NewInstance(L, type, Instance::Kind::Struct).data, value.FindStruct(), Value::kInlineSize);
        PushMetatable(L, type, Instance::Kind::Struct);
        lua_setmetatable(L, -2);
        return;
    }
    if (&type == &TypeOf<TypeInfo>()) return PushClass(L, static_cast<const TypeInfo&>(*object));
    if (&type != &object->GetType()) return PushHandle(L, *object, type, Instance::Kind::Box);

    // An object has one userdata at a time, so that it compares equal to itself and serves as a key.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &knownObjectsKey);
    if (lua_rawgetp(L, -1, &object->GetAnchor()) == LUA_TNIL) {
        lua_pop(L, 1);
        PushHandle(L, *object, type, Instance::Kind::Object);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, -3, &object->GetAnchor());
    }
    lua_remove(L, -2);
}

std::optional<Value> ReadInstance(lua_State* L, int index) {
    const Instance* instance = ToInstance(L, index);
    if (!instance) return std::nullopt;
    if (instance->kind == Instance::Kind::Struct)
        return Value::OfStruct(*instance->type, instance->data, Value::kInlineSize);
    return instance->anchor ? Value::OfAnchor(*instance->anchor) : Value();
}

void OpenTypes(lua_State* L) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &knownObjectsKey);

    NewMetatable(L, "class");
    SetFunction(L, "__index", IndexClass);
    SetFunction(L, "__newindex", AssignClass);
    SetFunction(L, "__call", Construct);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &classMetatableKey);

    // By name, so that an outer class is in place before the classes nested in it.
    std::vector<const TypeInfo*> types(TypeInfo::Registered().begin(), TypeInfo::Registered().end());
    std::ranges::sort(types, {}, &TypeInfo::Name);
    lua_newtable(L);
    for (const TypeInfo* type : types) {
        if (type->IsExposed() && !HasPart(type->Name(), "<")) Install(L, *type);
    }
    lua_setglobal(L, "Vintora");
}

}  // namespace Vessa
