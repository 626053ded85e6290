/*
 * Exercises the script binding from both sides: a native component is described to the type
 * registry, Lua chunks use it, and the C++ side checks values, error messages, log lines and
 * object lifetimes. The fixture registers the types and leaves the globals Till, object and till,
 * on which the tests build. Chunks within a test share one Lua state, so what an earlier chunk
 * assigns is there for a later one. Static members of the component belong to the process and are
 * not reset by the fixture.
 */
#include <map>

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Type.h"
#include "support/TestSupport.h"

namespace Shop {

struct Till : Component {
    enum class Mode { Open = 1, Closed };

    static inline int opened = 0;
    static inline Event<int> OnSale;

    int total = 0;
    // Registered with Stored, which keeps it out of scripts: reading it gives nil and writing it
    // is an error.
    int hidden = 0;
    Vector3 spot;
    AnimationCurve curve;
    std::vector<int> prices = {3, 5};
    std::map<std::string, int> stock;
    // Empty until a script assigns a function, so a chunk has to set it before a call to Charge
    // can succeed.
    Callback<int(int)> discount;

    // The comma operator stores the half before the parity is returned. For 7 that is half = 3 and
    // false, which Lua receives as two results, the return value first and the out parameter after
    // it.
    static bool TryHalve(int number, int& half) { return half = number / 2, number % 2 == 0; }

    // Lambdas given to Method take the Till as first parameter, which Lua fills from the colon
    // call. Defaults(false) has to stay right behind the last Pick, because it supplies that
    // overload's bool and so lets Pick(till) match with one argument.
    static void Describe(Type<Till>& type) {
        type.Field("opened", &opened)
            .Field("OnSale", &OnSale)
            .Field("total", &Till::total)
            .Field("hidden", &Till::hidden, Stored)
            .Field("spot", &Till::spot)
            .Field("curve", &Till::curve)
            .Field("prices", &Till::prices)
            .Field("stock", &Till::stock)
            .Field("discount", &Till::discount)
            .Function("TryHalve", &TryHalve)
            .Function("Reverse", [](Bytes bytes) { return Bytes(bytes.rbegin(), bytes.rend()); })
            .Function("Run", [](const Action& action) { action(); })
            .Function("Say", [](std::string_view pattern, const Rest& rest) { return rest.FormatInto(pattern); })
            .Function("Pick", [](int) { return "int"; })
            .Function("Pick", [](float) { return "float"; })
            .Function("Pick", [](std::string_view) { return "text"; })
            .Function("Pick", [](Ref<Component>, bool) { return "component"; })
            .Defaults(false)
            .Method("Charge", [](Till& till, int price) { return till.total += till.discount(price); })
            .Method("Names", [](Till&) {
                // A returned vector arrives as a plain Lua table, unlike the prices field, through
                // which table.insert changes the native vector itself.
                return std::vector<std::string>{"a", "b"};
            });
    }
};

}  // namespace Shop

namespace {

class LuaBindingTest : public EngineTest {
protected:
    LuaBindingTest() {
        using Shop::Till;
        // Both registrations must precede the chunk, which looks the type up and adds it as a
        // component.
        Register<Till>();
        RegisterEnum<Till::Mode>({{"Open", Till::Mode::Open}, {"Closed", Till::Mode::Closed}});
        Lua("Till = V.Shop.Till; object = Vessa.SceneObject('shop'); till = object:AddComponent(Till)");
    }
};

TEST_F(LuaBindingTest, ScriptsSeeTheConventions) {
    // The order matters, since the chunks share one till. Charge(5) with a discount of p - 1
    // brings total to 4, and the closing coroutine's Charge(1) adds 0, so 4 is still right.
    // Assigning {y = 2} to spot zeroes the axes left out: 2 * -(0, 2, 0) + (1, 1, 1) is (1, -3,
    // 1), though spot held (1, 2, 3) before.
    const char* const truths[] = {
        "Till.opened = 4; return Till.opened == 4 and Till.Mode.Closed == 2",
        "return till.name == 'shop' and till.hidden == nil and till.transform.parent == nil",
        "local seen = {[till] = true}; return seen[object:GetComponent(Till)] and till:GetType() == Till",
        "local even, half = Till.TryHalve(7); return even == false and half == 3",
        "return Till.Pick(1) .. Till.Pick(1.5) .. Till.Pick('') .. Till.Pick(till) == 'intfloattextcomponent'",
        "return Till.Reverse('a\\0b') == 'b\\0a' and Till.Say('{1}{0}', true, 2) == '2True'",
        "till.spot = Vessa.Vector3(1, 2, 3); local p = till.spot; p.x = 9; return till.spot.x == 1",
        "till.spot = {y = 2}; return 2 * -till.spot + Vessa.Vector3.one == Vessa.Vector3(1, -3, 1)",
        "till.curve = Vessa.AnimationCurve.Linear(0, 0, 2, 2); return till.curve:Evaluate(1) == 1",
        "local names = till:Names(); return type(names) == 'table' and names[2] == 'b'",
        "local v = till.prices; table.insert(v, 7); table.remove(v, 1); return table.concat(till.prices, ',') == '5,7'",
        "till.prices = {1, 2, 3}; local sum = 0; for i, p in pairs(till.prices) do sum = sum + i * p end; "  // NOLINT
        "return sum == 14",
        "till.stock.hat = 2; till.stock.cap = 1; till.stock.cap = nil; return #till.stock == 1 and till.stock.hat == 2",
        "local f = function(p) return p - 1 end; till.discount = f; return till:Charge(5) == 4 and till.discount == f",
        "local n = 0; local f = function(x) n = n + x end; Till.OnSale:Add(f); Till.OnSale:Raise(2);"
        "Till.OnSale:Remove(f); Till.OnSale:Raise(2); return n == 2",
        "return coroutine.wrap(function() return till:Charge(1) end)() == 4",
    };
    for (const char* truth : truths) EXPECT_EQ(Lua(truth), Value(true)) << truth;
    Lua("print('to', 'the', 1, Vessa.Vector2(1, 2))");
    // ElementsAre also demands that this is the sole line logged, so none of the chunks above may
    // log anything.
    EXPECT_THAT(log.lines, ElementsAre("to\tthe\t1\t(1.00, 2.00)"));
}

TEST_F(LuaBindingTest, AMisuseIsALuaErrorThatNamesClassAndMember) {
    // These share one till too. The chunk that destroys object keeps its prices in a global so
    // that the next one can test a list whose owner is gone, and the cases after it need till to
    // be destroyed. New cases that use a living till belong before it.
    const std::pair<const char*, const char*> cases[] = {
        {"till:Charge('5')", "Shop.Till.Charge: argument #1: expected an integer, got a text"},
        {"till:Charge(1.5)", "expected an integer"},
        {"Vessa.Vector3('a', {}, 3)", "argument #1: expected a number, got a text"},
        {"till:Charge(1 << 40)", "expected an integer in range"},
        {"till:Charge()", "Shop.Till.Charge: argument #1 is missing"},
        {"till:Charge(1, 2)", "too many arguments"},
        {"till.Charge(1)", "call it with a colon"},
        {"till.Charge(object, 1)", "call it with a colon"},
        {"till.Charge(io.stdout, 1)", "call it with a colon"},
        {"Till.Pick({})", "Shop.Till.Pick: no overload takes"},
        {"till.hidden = 1", "Shop.Till has no field 'hidden'"},
        {"till.transform = nil", "Vessa.Component.transform: it is read-only"},
        {"till.spot = {q = 1}", "Vessa.Vector3 has no field 'q'"},
        {"till.prices = {1, 'x'}", "Shop.Till.prices: expected an integer"},
        {"till.prices[9] = 1", "out of range"},
        {"Till()", "cannot be constructed"},
        {"object:AddComponent(Vessa.SceneObject)", "is not a component"},
        {"till.discount = function() return {} end; till:Charge(1)", "expected an integer, got a table"},
        {"coroutine.wrap(function() Till.Run(coroutine.yield) end)()", "yield across"},
        {"prices = till.prices; Vessa.Object.DestroyImmediate(object); return till.total",
         "Shop.Till.total: the Shop.Till has been destroyed"},
        {"return #prices", "has been destroyed"},
        {"Vessa.SceneObject().transform:IsChildOf(till)", "got a destroyed object"},
    };
    for (const auto& [source, message] : cases) EXPECT_THAT(LuaError(source), HasSubstr(message)) << source;
    // The object is already destroyed here, so this also shows that destroying it again raises no
    // error.
    EXPECT_EQ(Lua("Vessa.Object.Destroy(object); return Vessa.Object.IsAlive(object)"), Value(false));
}

TEST_F(LuaBindingTest, EndlessRecursionIsAnErrorNotACrash) {
    // Four ways to recurse: in Lua alone, through a native call, through a new coroutine per
    // level, and through an event that raises itself. The "1 +" keeps the first from being a tail
    // call, which would loop forever without using stack. Coroutines have stacks of their own, so
    // depth must be counted across them.
    for (const char* source : {"local function f() return 1 + f() end; f()", "local function f() Till.Run(f) end; f()",
                               "local function f() coroutine.wrap(Till.Run)(f) end; f()",
                               "Till.OnSale:Add(function() Till.OnSale:Raise(1) end); Till.OnSale:Raise(1)"}) {
        EXPECT_THAT(LuaError(source), HasSubstr("stack overflow")) << source;
    }
    EXPECT_EQ(Lua("return 1 + 1"), Value(2));
}

TEST_F(LuaBindingTest, AnErrorInsideACallbackKeepsItsLuaStackAndCanBeCaught) {
    Lua("function Deep() error('deep trouble') end");
    try {
        Lua("Till.Run(function() Deep() end)");
        FAIL();
    } catch (const ScriptError& error) {
        // The error passes from Lua through native Run and back into Lua, yet the position prefix
        // appears just once.
        EXPECT_STREQ(error.what(), "chunk:1: deep trouble");
        EXPECT_THAT(error.Stack(), HasSubstr("Deep"));
    }
    // The extra parentheses cut the results of pcall down to the first, the success flag.
    EXPECT_EQ(Lua("return (pcall(Till.Run, Deep))"), Value(false));
    // The error value's own __tostring raises, so making a message from it fails as well; some
    // text must still come out.
    EXPECT_THAT(LuaError("error(setmetatable({}, {__tostring = error}))"), Not(IsEmpty()));
}

TEST_F(LuaBindingTest, ClosingWaitsForTheScriptAndEmptiesItsCallbacks) {
    const Ref<LuaState> state = Scripts();
    // The script calls this while it is running, so Close is put off until the state is idle and
    // the rest of the chunk still executes.
    SetGlobal("close", Action([&] { state->WhenIdle([&] { state->Close(); }); }));
    // Fetched before the chunk runs, because the global cannot be read once the state is closed.
    const auto till = state->Get<Ref<Shop::Till>>("till");
    Lua("till.discount = print; Till.OnSale:Add(error); close(); till.total = 7;"
        "keep = setmetatable({}, {__gc = function() till.total = 8 end})");
    EXPECT_FALSE(state);
    // The chunk's assignment after close() took effect, while the 8 that the finalizer of keep
    // tries to write did not.
    EXPECT_EQ(till->total, 7);
    EXPECT_FALSE(till->discount);
    // The handler added was Lua's error function; raising the event quietly shows that it no
    // longer reaches the closed state.
    EXPECT_NO_THROW(Shop::Till::OnSale.Raise(1));
    EXPECT_EQ(LuaState::HeapBytes(), 0u);
}

TEST_F(LuaBindingTest, WhatNeitherSideHoldsIsCollected) {
    Weak<Object> watched;
    {
        // The inner scope drops the native reference, leaving Lua as the sole holder.
        const auto asset = New<Object>();
        watched = asset;
        SetGlobal("asset", asset);
    }
    // The asset now hangs on a chain that crosses the border twice: till holds the callback, the
    // callback its Lua function, and that function the asset as an upvalue. Collection must spare
    // it until discount is cleared.
    Lua("local held = asset; asset = nil; till.discount = function() return held end");
    Scripts().FullCollect();
    EXPECT_FALSE(watched.HasExpired());
    Lua("till.discount = nil");
    Scripts().FullCollect();
    EXPECT_TRUE(watched.HasExpired());
}

}  // namespace
