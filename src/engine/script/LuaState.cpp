#include "engine/script/LuaState.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

#include <lauxlib.h>
#include <lualib.h>

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"
#include "engine/script/Interpreter.h"
#include "engine/script/LuaCodecs.h"

namespace Vessa {
namespace {

struct OpenStates : std::vector<Weak<LuaState>> {};

/// Only the main thread writes it.
std::atomic<std::size_t> heapBytes;
bool collectorRunning = true;

void* Allocate(void*, void* block, std::size_t oldSize, std::size_t newSize) {
    const std::size_t freed = block ? oldSize : 0;
    void* resized = nullptr;
    if (newSize == 0) {
        std::free(block);
    } else if (resized = std::realloc(block, newSize); !resized) {
        return nullptr;
    }
    heapBytes.store(heapBytes.load(std::memory_order_relaxed) + newSize - freed, std::memory_order_relaxed);
    return resized;
}

/// Pushes the compiled chunk. Only source is taken: Lua does not check precompiled code.
void Compile(lua_State* L, std::string_view source, const std::string& name) {
    source = WithoutByteOrderMark(source);
    if (luaL_loadbufferx(L, source.data(), source.size(), name.c_str(), "t") != LUA_OK) lua_error(L);
}

int RunChunk(lua_State* L) {
    std::size_t size = 0;
    const char* source = lua_tolstring(L, 1, &size);
    Compile(L, {source, size}, std::string("=") + lua_tostring(L, 2));
    lua_call(L, 0, 1);
    return 1;
}

int SearchLoaders(lua_State* L) {
    const char* module = luaL_checkstring(L, 1);
    return FromLua(L, nullptr, [&] {
        for (const LuaState::ModuleLoader& loader : std::vector(Interpreter::Of(L).loaders)) {
            std::string path = module;
            if (const std::optional<ByteSpan> source = loader(path)) {
                Compile(L, AsText(*source), "@" + path);
                return 1;
            }
        }
        lua_pushfstring(L, "no script '%s' in the content", module);
        return 1;
    });
}

int Print(lua_State* L) {
    std::string line;
    for (int index = 1, count = lua_gettop(L); index <= count; ++index, lua_pop(L, 1)) {
        std::size_t size = 0;
        const char* text = luaL_tolstring(L, index, &size);
        line.append(index > 1 ? "\t" : "").append(text, size);
    }
    return FromLua(L, nullptr, [&] { return Log::Info(line), 0; });
}

/// Lua reports an error in a finalizer as a warning, in pieces.
void Warn(void*, const char* piece, int continues) {
    static std::string line;
    line += piece;
    if (!continues) Log::Warning(std::exchange(line, {}));
}

int OpenLibraries(lua_State* L) {
    luaL_openlibs(L);
    lua_register(L, "print", Print);

    const luaL_Reg modules[] = {{"pb", OpenProtobufModule}, {"rapidjson", OpenJsonModule}, {nullptr, nullptr}};
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    luaL_setfuncs(L, modules, 0);

    lua_getglobal(L, LUA_LOADLIBNAME);
    lua_createtable(L, 2, 0);
    lua_getfield(L, -2, "searchers");
    lua_rawgeti(L, -1, 1);  // package.preload's
    lua_rawseti(L, -3, 1);
    lua_pop(L, 1);
    lua_pushcfunction(L, SearchLoaders);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -2, "searchers");

    OpenTypes(L);
    return 0;
}

/// Gives whether the cycle is over. From inside a finalizer there is nothing to do.
int StepCollector(lua_State* L) {
    lua_pushboolean(L, lua_gc(L, LUA_GCSTEP, 0) != 0);
    return 1;
}

void CloseInterpreter(Interpreter& interpreter) {
    if (!interpreter.main) return;
    interpreter.closing = true;
    OrphanReferences(interpreter);
    lua_close(interpreter.main);
    interpreter.main = nullptr;
}

}  // namespace

LuaState::LuaState() : interpreter_(std::make_unique<Interpreter>()) {
    lua_State* L = lua_newstate(Allocate, nullptr);
    if (!L) throw std::bad_alloc();
    *static_cast<Interpreter**>(lua_getextraspace(L)) = interpreter_.get();
    interpreter_->owner = this;
    interpreter_->main = L;
    lua_setwarnf(L, Warn, nullptr);
    if (!collectorRunning) lua_gc(L, LUA_GCSTOP);
    interpreter_->Call(0, {}, OpenLibraries);

    std::erase_if(Immortal<OpenStates>(), std::mem_fn(&Weak<LuaState>::HasExpired));
    Immortal<OpenStates>().emplace_back(this);
}

LuaState::~LuaState() {
    CloseInterpreter(*interpreter_);
}

void LuaState::AddLoader(ModuleLoader loader) {
    interpreter_->loaders.push_back(std::move(loader));
}

Value LuaState::DoString(std::string_view source, std::string_view chunkName) {
    const Value arguments[] = {source, chunkName};
    return interpreter_->Call(0, arguments, RunChunk);
}

Value LuaState::GetGlobal(std::string_view name) {
    const Value argument = name;
    return interpreter_->Call(0, {&argument, 1}, [](lua_State* L) { return lua_getglobal(L, lua_tostring(L, 1)), 1; });
}

void LuaState::SetGlobal(std::string_view name, const Value& value) {
    const Value arguments[] = {name, value};
    interpreter_->Call(0, arguments, [](lua_State* L) { return lua_setglobal(L, lua_tostring(L, 1)), 0; });
}

void LuaState::Tick() {
    interpreter_->Call(0, {}, [](lua_State* L) {
        constexpr int kKilobytesPerTick = 1;
        Interpreter::Of(L).FreeDroppedSlots(L);
        if (lua_gc(L, LUA_GCISRUNNING) == 1) lua_gc(L, LUA_GCSTEP, kKilobytesPerTick);
        return 0;
    });
}

void LuaState::FullCollect() {
    interpreter_->Call(0, {}, [](lua_State* L) {
        // The first pass finalizes handles; the second frees them, and the Lua values that their objects held.
        for (int pass = 0; pass < 2; ++pass) {
            Interpreter::Of(L).FreeDroppedSlots(L);
            lua_gc(L, LUA_GCCOLLECT);
        }
        return 0;
    });
}

bool LuaState::IsRunning() const {
    return interpreter_->IsRunning();
}

void LuaState::WhenIdle(std::function<void()> action) {
    if (IsRunning()) {
        interpreter_->idleActions.push_back(std::move(action));
    } else {
        action();
    }
}

void LuaState::Close() {
    if (IsRunning()) throw Error("the interpreter cannot be closed while it runs");
    Retire();
    CloseInterpreter(*interpreter_);
}

std::size_t LuaState::HeapBytes() {
    return heapBytes.load(std::memory_order_relaxed);
}

void LuaState::CollectAll() {
    for (const Weak<LuaState>& entry : OpenStates(Immortal<OpenStates>())) {
        if (const Ref<LuaState> state = entry.Lock()) state->FullCollect();
    }
}

bool LuaState::CollectFor(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    const auto hasTime = [&] {
        return std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds);
    };
    bool workLeft = false;
    for (const Weak<LuaState>& entry : OpenStates(Immortal<OpenStates>())) {
        const Ref<LuaState> state = entry.Lock();
        bool finished = !state;
        while (!finished && hasTime()) finished = state->interpreter_->Call(0, {}, StepCollector).AsBool();
        workLeft |= !finished;
    }
    return workLeft;
}

void LuaState::SetCollectorRunning(bool running) {
    if (std::exchange(collectorRunning, running) == running) return;
    for (const Weak<LuaState>& entry : Immortal<OpenStates>()) {
        if (const Ref<LuaState> state = entry.Lock())
            lua_gc(state->interpreter_->main, running ? LUA_GCRESTART : LUA_GCSTOP);
    }
    OnCollectorModeChanged.Raise(running);
}

bool LuaState::IsCollectorRunning() {
    return collectorRunning;
}

void LuaState::Describe(Type<LuaState>& type) {
    type.Method("DoString", &LuaState::DoString)
        .Defaults("chunk")
        .Method("Tick", &LuaState::Tick)
        .Method("FullCollect", &LuaState::FullCollect);
}

}  // namespace Vessa
