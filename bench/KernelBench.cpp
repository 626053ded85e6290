/*
 * Times calls between the engine and Lua in both directions, and frames spent among components
 * with and without a callback. The script benchmarks run the same Lua chunks as their baselines,
 * which use the bare Lua C API instead of the engine's binding. The two frame benchmarks share one
 * function and differ only in the number of idle objects.
 */
#include <lauxlib.h>
#include <lualib.h>

#include "Allocations.h"
#include "engine/Vocabulary.h"
#include "engine/frame/FrameLoop.h"
#include "engine/reflect/Type.h"
#include "engine/script/LuaState.h"

namespace {

// Must equal the literal 1000 in the script below, since the item and allocation figures are
// worked out from it.
constexpr int kCallsPerLoop = 1000;
constexpr const char* kCallLoop = "return function(mover) for i = 1, 1000 do mover:Move(i, 0.5, 2.5) end end";
constexpr const char* kHandler = "local sum = 0; return function(a, b) sum = sum + a + b end";

struct Motion {
    Vector3 position;
    void Move(float x, float y, float z) { position += {x, y, z}; }
};

/// A component, so that the call goes past inherited members and fields as it does for the module's own classes.
struct Mover : Component, Motion {
    // The script calls the method by this name, so it must match the one in kCallLoop.
    static void Describe(Type<Mover>& type) { type.Field("position", &Mover::position).Method("Move", &Mover::Move); }
};

using PlainState = std::unique_ptr<lua_State, decltype(&lua_close)>;

/// A state with the chunk's result on its stack.
PlainState RunPlain(const char* chunk) {
    PlainState state(luaL_newstate(), lua_close);
    luaL_openlibs(state.get());
    (void)luaL_dostring(state.get(), chunk);
    return state;
}

void ScriptCallsMethod(benchmark::State& state) {
    Register<Mover>();
    const auto lua = New<LuaState>();
    const auto loop = FromValue<Callback<void(Ref<Mover>)>>(lua->DoString(kCallLoop));
    const auto mover = SceneObject::Create()->AddComponent<Mover>();
    // One call before counting, so that what only the first call allocates is left out.
    loop(mover);
    {
        // The inner scope ends the count before the mover is destroyed.
        const AllocationCounter counter(state, kCallsPerLoop);
        for (auto _ : state) loop(mover);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
    DestroyImmediate(mover->Owner());
}
BENCHMARK(ScriptCallsMethod);

int PlainMove(lua_State* L) {
    // Argument 1 is the receiver that the colon call passes; the numbers follow at 2 to 4.
    auto* motion = static_cast<Motion*>(luaL_checkudata(L, 1, "Motion"));
    const auto number = [L](int index) { return static_cast<float>(luaL_checknumber(L, index)); };
    motion->Move(number(2), number(3), number(4));
    return 0;
}

void ScriptCallsMethodBaseline(benchmark::State& state) {
    const PlainState lua = RunPlain(kCallLoop);
    lua_State* L = lua.get();
    // The loop function is at stack index 1 and this userdata becomes index 2. The metatable goes
    // to 3 and its method table to 4, and the set calls pop both again, so each iteration can copy
    // 1 and 2.
    new (lua_newuserdata(L, sizeof(Motion))) Motion();
    luaL_newmetatable(L, "Motion");
    lua_newtable(L);
    lua_pushcfunction(L, PlainMove);
    lua_setfield(L, -2, "Move");
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    for (auto _ : state) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 1, 0);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}
BENCHMARK(ScriptCallsMethodBaseline);

void NativeCallsScript(benchmark::State& state) {
    const auto lua = New<LuaState>();
    const auto handler = FromValue<Callback<void(float, float)>>(lua->DoString(kHandler));
    const AllocationCounter counter(state);
    for (auto _ : state) handler(0.016f, 0.017f);
}
BENCHMARK(NativeCallsScript);

void NativeCallsScriptBaseline(benchmark::State& state) {
    const PlainState lua = RunPlain(kHandler);
    lua_State* L = lua.get();
    const int handler = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
        lua_pushnumber(L, 0.016f);
        lua_pushnumber(L, 0.017f);
        // A failed call leaves one message, which is popped so that the stack does not grow.
        if (lua_pcall(L, 2, 0, 0) != LUA_OK) lua_pop(L, 1);
    }
}
BENCHMARK(NativeCallsScriptBaseline);

struct Busy : Component {
    float age = 0;
    void OnFrame() override { age += Time::Delta(); }
};

struct Idle : Component {};

/// 1,000 components with a frame callback, each followed by `idleEach` objects whose component has none.
void RunFrameAmong(benchmark::State& state, int idleEach) {
    const Ref<SceneObject> root = SceneObject::Create();
    for (int i = 0; i < 1000; ++i) {
        const Ref<SceneObject> busy = SceneObject::Create("busy", root->GetTransform());
        busy->AddComponent<Busy>();
        // With 100 idle objects each this makes 101,000 components, against 1,000 in the baseline.
        for (int k = 0; k < idleEach; ++k) SceneObject::Create("idle", busy->GetTransform())->AddComponent<Idle>();
    }
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.02);
    for (auto _ : state) FrameLoop::Step(1.0 / 60);
    DestroyImmediate(root);
    FrameLoop::Step(0);
}

void Frame(benchmark::State& state) {
    RunFrameAmong(state, 100);
}
BENCHMARK(Frame);

void FrameBaseline(benchmark::State& state) {
    RunFrameAmong(state, 0);
}
BENCHMARK(FrameBaseline);

}  // namespace
