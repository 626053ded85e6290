#include <algorithm>
#include <cmath>

#include <lauxlib.h>
#include <utf8cpp/utf8.h>

#include "engine/data/Json.h"
#include "engine/script/Interpreter.h"
#include "engine/script/LuaCodecs.h"

namespace Vessa {
namespace {

// The names of the metatables that keep an empty array apart from an empty object.
constexpr const char* kArrayMark = "json.array";
constexpr const char* kObjectMark = "json.object";

constexpr int kSlotsPerLevel = 6;
constexpr int kPrettyIndent = 4;

/// Its address is the module's `null`.
char nullTag;

class Encoder {
public:
    explicit Encoder(lua_State* L) : L(L) {}

    /// Of the value on top of the stack. No metamethod is run.
    Json Encode(int depth = 0) {
        limit_.Visit(depth);
        if (lua_isnil(L, -1) || lua_touserdata(L, -1) == &nullTag) return {};
        switch (lua_type(L, -1)) {
            case LUA_TBOOLEAN: return lua_toboolean(L, -1) != 0;
            case LUA_TNUMBER: return Number();
            case LUA_TSTRING: return Text(-1);
            case LUA_TTABLE:
                luaL_checkstack(L, kSlotsPerLevel, nullptr);
                return IsArray() ? Array(depth + 1) : Object(depth + 1);
            default: throw Error(Format("a {0} cannot be written as JSON", luaL_typename(L, -1)));
        }
    }

private:
    Json Number() {
        if (lua_isinteger(L, -1)) return lua_tointeger(L, -1);
        if (!std::isfinite(lua_tonumber(L, -1))) throw Error("a number that is not finite cannot be written as JSON");
        return lua_tonumber(L, -1);
    }

    std::string Text(int index) {
        std::size_t size = 0;
        const char* text = lua_tolstring(L, index, &size);
        limit_.Visit(0, size);
        if (!utf8::is_valid(text, text + size)) throw Error("a text that is not UTF-8 cannot be written as JSON");
        return {text, size};
    }

    bool HasMark(const char* mark) {
        if (!lua_getmetatable(L, -1)) return false;
        luaL_getmetatable(L, mark);
        const bool isMarked = lua_rawequal(L, -1, -2);
        lua_pop(L, 2);
        return isMarked;
    }

    /// Whether the table's keys are exactly 1 to n. Any other is an object, so that none of its entries is lost.
    bool IsArray() {
        if (HasMark(kObjectMark)) return false;
        const auto length = static_cast<lua_Integer>(lua_rawlen(L, -1));
        lua_Integer count = 0;
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1), ++count) {
            if (lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1 && lua_tointeger(L, -2) <= length) continue;
            lua_pop(L, 2);
            return false;
        }
        return count == length && (count > 0 || HasMark(kArrayMark));
    }

    Json Array(int depth) {
        std::vector<Json> items;
        for (lua_Integer key = 1; lua_rawgeti(L, -1, key) != LUA_TNIL; ++key, lua_pop(L, 1))
            items.push_back(Encode(depth));
        lua_pop(L, 1);
        return Json::Array(std::move(items));
    }

    std::string Key() {
        if (lua_isinteger(L, -2)) return ToText(lua_tointeger(L, -2));
        if (lua_type(L, -2) != LUA_TSTRING) throw Error("a key in JSON must be a text or an integer");
        return Text(-2);
    }

    Json Object(int depth) {
        std::vector<Json::Entry> entries;
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) entries.push_back({Key(), Encode(depth)});
        // Lua's own order differs from run to run.
        std::ranges::sort(entries, {}, &Json::Entry::key);
        return Json::Object(std::move(entries));
    }

    lua_State* L;
    WalkLimit limit_{Json::kMaxDepth - 1};
};

void PushJson(lua_State* L, const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: return lua_pushlightuserdata(L, &nullTag);
        case Json::Kind::Bool: return lua_pushboolean(L, json.AsBool());
        case Json::Kind::Integer: return lua_pushinteger(L, json.AsInteger());
        case Json::Kind::Number: return lua_pushnumber(L, json.AsNumber());
        case Json::Kind::Text: lua_pushlstring(L, json.AsText().data(), json.AsText().size()); return;
        case Json::Kind::Array: {
            luaL_checkstack(L, kSlotsPerLevel, nullptr);
            lua_createtable(L, static_cast<int>(json.Items().size()), 0);
            lua_Integer key = 0;
            for (const Json& item : json.Items()) {
                PushJson(L, item);
                lua_rawseti(L, -2, ++key);
            }
            return luaL_setmetatable(L, kArrayMark);
        }
        case Json::Kind::Object:
            luaL_checkstack(L, kSlotsPerLevel, nullptr);
            lua_createtable(L, 0, static_cast<int>(json.Entries().size()));
            for (const auto& [key, value] : json.Entries()) {
                lua_pushlstring(L, key.data(), key.size());
                PushJson(L, value);
                lua_rawset(L, -3);
            }
            return luaL_setmetatable(L, kObjectMark);
    }
}

int Encode(lua_State* L) {
    luaL_checkany(L, 1);
    const bool isPretty = lua_istable(L, 2) && lua_getfield(L, 2, "pretty") && lua_toboolean(L, -1);
    lua_settop(L, 1);
    return FromLua(L, nullptr, [&] { return Push(L, Encoder(L).Encode().Dump(isPretty ? kPrettyIndent : 0)), 1; });
}

int Decode(lua_State* L) {
    UnwrapBytes(L, 1);
    std::size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    return FromLua(L, nullptr, [&] { return PushJson(L, Json::Parse({text, size})), 1; });
}

/// Marks the given table, or a new one.
template <const char* const& mark>
int Marked(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_newtable(L);
    } else {
        luaL_checktype(L, 1, LUA_TTABLE);
        lua_settop(L, 1);
    }
    luaL_setmetatable(L, mark);
    return 1;
}

}  // namespace

int OpenJsonModule(lua_State* L) {
    luaL_newmetatable(L, kArrayMark);
    luaL_newmetatable(L, kObjectMark);
    const luaL_Reg functions[] = {{"encode", Encode},
                                  {"decode", Decode},
                                  {"array", Marked<kArrayMark>},
                                  {"object", Marked<kObjectMark>},
                                  {nullptr, nullptr}};
    luaL_newlib(L, functions);
    lua_pushlightuserdata(L, &nullTag);
    lua_setfield(L, -2, "null");
    return 1;
}

}  // namespace Vessa
