/*
 * Exercises the helpers that Lua scripts call: the messenger, containers and delegates whose types
 * are chosen at run time, the inspector, and the shortcuts for transforms, animation and input.
 * Most checks are Lua `assert`s inside a chunk, so a wrong result shows up as a failing script.
 * Objects pass from C++ to Lua through `SetGlobal`, and globals such as `H`, `list` or `show`
 * carry state from one chunk to the next within a test. Misuse is checked by the error raised or
 * by what reaches `log.errors`.
 */
#include "core/CoreTest.h"
#include "core/messenger/Messenger.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"

namespace {

// Both events are registered as taking an integer and a string, which lets the messenger convert
// and check what scripts pass. `Listener` appends its name and both arguments to `heard`, then
// runs the optional extra step.
class MessengerTest : public CoreTest {
protected:
    MessengerTest() {
        Lua(R"(Bus, heard = V.LumoMessenger, ""
            for _, name in ipairs{"score", "kept"} do
                Bus.MessageNameTypeMap[name] = V.LumoHelper.MakeGenericCallbackType(Vessa.Int32, Vessa.String)
            end
            function Listener(name, also)
                return function(number, text) heard = heard .. name .. number .. text .. " " if also then also() end end
            end)");
    }

    // Clears the text as it is read, so each check covers only what came since the last one.
    std::string Heard() { return Lua("local all = heard; heard = ''; return all").AsText(); }
};

// During the first broadcast `a` removes itself and `b` and adds `c`. That broadcast still reaches
// `b` and not yet `c`; the second reaches only `c`. Removing `b` through a newly created delegate
// works because delegates of the same function count as equal.
TEST_F(MessengerTest, ListenersChangedDuringABroadcastCountFromTheNext) {
    Lua(R"(local b, c = Listener("b"), Listener("c")
        local a; a = Listener("a", function()
            Bus.RemoveListener("score", a) Bus.RemoveListener("score", Bus.CreateDelegate("score", b)) Bus.AddListener("score", c)
        end)
        Bus.AddListener("score", Bus.CreateDelegate("score", a))
        Bus.AddListener("score", b)
        Bus.Broadcast("score", "1", true)
        Bus.Broadcast("score", 2.5, 7)
        Bus.Broadcast("nobody", 1))");
    // The arguments are converted to the registered types: "1" becomes 1, true becomes "True", 2.5
    // arrives as 2 and 7 as "7". Broadcasting to nobody is no error.
    EXPECT_EQ(Heard(), "a1True b1True c27 ");
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(MessengerTest, OnlyPermanentEventsSurviveASceneLoadAndNoneARestart) {
    Lua("Bus.AddListener('score', Listener('s')) Bus.AddListener('kept', Listener('k'))");
    Messenger::MarkAsPermanent("kept");
    LoadEmptyScene();
    for (const char* name : {"score", "kept"}) Messenger::Broadcast(name, 1, std::string("x"));
    EXPECT_EQ(Heard(), "k1x ");

    LumoManager::Instance().Restart();
    int calls = 0;
    // After the restart the old signature of "kept" is forgotten too. A listener without
    // parameters would otherwise be refused, as the next test shows for "score".
    Messenger::AddListener("kept", Action([&] { ++calls; }));
    Lua("V.LumoMessenger.Broadcast('kept')");
    EXPECT_EQ(calls, 1);
}

TEST_F(MessengerTest, WrongSignaturesAreRefused) {
    Lua("Bus.AddListener('score', Listener('s'))");
    EXPECT_THAT(
        ErrorOf([] { Messenger::AddListener("score", Action([] {})); }),
        testing::EndsWith("type Callback<Vessa.Int32,Vessa.String> and listener being added has type Callback"));
    // One argument is missing, so the call throws instead of filling the gap.
    EXPECT_THROW(Messenger::Broadcast("score", 1), Messenger::BroadcastException);
    EXPECT_THAT(LuaError("Bus.Broadcast('score', 'many', 'x')"), HasSubstr("Broadcasting message \"score\" but"));
    EXPECT_TRUE(Lua("return Bus.CreateDelegate('other', print)").IsNil());
    // A failed conversion is logged twice, once for the types and once for the argument with its
    // position and value, before the script gets its error. An unregistered event gives nil and a
    // log line. The listener must not have run in any of these cases.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Unknow cast type : Vessa.Int32, valueObj type : Vessa.String"),
                                        HasSubstr(":arg1 = many, typeof(arg1) = Vessa.String"),
                                        "You should register eventType : other first!"));
    EXPECT_EQ(Heard(), "");
}

// The broadcaster gets only a general error, so the log is the place where the cause and the name
// of the failing function survive.
TEST_F(MessengerTest, AFailingListenerIsLoggedWithItsOwnStack) {
    Lua("local function stumble() error('tripped') end Bus.AddListener('score', function() stumble() end)");
    EXPECT_THAT(LuaError("Bus.Broadcast('score', 1, 'x')"), HasSubstr("Broadcasting message"));
    EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("tripped"), HasSubstr("'stumble'"))));
}

using ScriptHelpersTest = CoreTest;

// Scripts count from 1: "b", then "a" inserted at 1, then "c" and "d" give a, b, c, d, and
// removing "d" and "b" leaves "c" at 2. Reading past the end of an array gives nil, while writing
// there is an error. The key 4.0 is stored as the integer 4, and assigning nil removes key 5,
// which leaves 3 and 4.
TEST_F(ScriptHelpersTest, RunTimeContainersHoldOnlyTheirTypesAndServeAsArguments) {
    SetGlobal("file", folder / "lines");
    Lua(R"(H = V.LumoHelper
        array, list = H.CreateArrayInstance(Vessa.Vector3, 2), H.CreateListInstance(Vessa.String)
        array[2] = {x = 1}
        assert(#array == 2 and array[1] == Vessa.Vector3(0, 0, 0) and array[2].x == 1 and array[3] == nil)
        list:Add("b") list:Insert(1, "a") table.insert(list, "c") table.insert(list, "d")
        assert(table.remove(list) == "d" and list:Remove("b") and list.Count == 2 and list:IndexOf("c") == 2)
        assert(V.GameUtility.SafeWriteAllLines(file, list) and V.GameUtility.SafeReadAllText(file) == "a\nc\n")

        map = H.CreateDictionaryInstance(Vessa.Int32, H.MakeGenericListType(Vessa.String))
        map[5] = list map:Add(3, list) map[4.0] = list map[5] = nil
        local keys = "" for key in pairs(map) do keys = keys .. key end
        assert(keys == "34" and select(2, map:TryGetValue(3)) == list and not map:ContainsKey(5))

        local nested for _ = 1, 50000 do local outer = H.CreateListInstance(Vessa.Any) outer:Add(nested) nested = outer end)");
    // The chain of 50000 nested lists became garbage when its chunk ended. Collecting it must not
    // recurse once per level and run out of stack.
    Scripts().FullCollect();
    // The containers still hold what the chunk above left: two items in `list` and in `array`, and
    // key 3 in `map`. The last case is an endless loop that ends only because type nesting has a
    // limit.
    ExpectLuaErrors({
        {"list:Add(1)", "expected a text"},
        {"list:RemoveAt(3)", "ndex"},
        {"array[3] = {}", "ndex"},
        {"H.CreateListInstance(Vessa.Byte):Add(256)", "in range"},
        {"map:Add(3, list)", "same key"},
        {"map[1] = H.CreateListInstance(Vessa.Int32)", "expected List<Vessa.String>"},
        {"H.CreateArrayInstance(Vessa.Int32, -1)", "cannot have"},
        {"H.CreateListInstance(1)", "a class"},
        {"local t = Vessa.Int32 while true do t = H.MakeGenericDictionaryType(t, t) end", "too deeply"},
    });
}

TEST_F(ScriptHelpersTest, DelegatesCallTheMethodThatTheirTypesName) {
    SetGlobal("object", SceneObject::Create("thing"));
    Lua(R"(H = V.LumoHelper
        show = H.CreateActionDelegate(object, "SetActive", Vessa.Boolean)
        show(false)
        assert(not object.activeSelf)
        H.CreateCallbackDelegate(V.Logger, "LogError", {Vessa.String})("through a delegate")
        assert(H.MakeGenericActionType() == H.MakeGenericActionType({}) and H.MakeGenericActionType() ~= H.MakeGenericCallbackType()))");
    EXPECT_THAT(log.errors, ElementsAre("through a delegate"));
    // The delegate outlives its target, so calling it must report the destroyed object. The
    // script's variable is not nil after this either, and `IsNull` is what tells.
    DestroyImmediate(FromValue<Ref<SceneObject>>(Lua("return object")));
    // The number of arguments is checked before the target, since `show()` complains about the
    // count although the object is gone. Naming a class instead of an object finds only
    // class-level methods, and the parameter types must match too: `LogError` exists, but not for
    // an integer.
    ExpectLuaErrors({
        {"show()", "takes 1 arguments"},
        {"show(true)", "destroyed"},
        {"H.CreateActionDelegate(Vessa.SceneObject, 'SetActive', Vessa.Boolean)", "no class-level method"},
        {"H.CreateActionDelegate(V.Logger, 'LogError', Vessa.Int32)", "no class-level method"},
        {"H.MakeGenericActionType(Vessa.Int32, Vessa.Int32, Vessa.Int32)", "3 parameters"},
    });
    Lua("assert(V.VessaEngineObjectExtention.IsNull(object) and "
        "V.VessaEngineObjectExtention.GetTypeName(Vessa.Vector3(1, 2, 3)) == 'Vector3')");
}

TEST_F(ScriptHelpersTest, TheInspectorListsMembersAndItems) {
    Lua(R"(function Listed(value)
            local lines = {}
            for _, info in ipairs(V.LuaDebugTool.getUserDataInfo(value)) do
                lines[#lines + 1] = ("%s=%s:%s%s"):format(info.name, info.valueStr, info.valueType, info.isValue and "+" or "")
            end
            return table.concat(lines, " ")
        end)");
    // The single-precision 0.1 must be shown in its short form, without the digits that widening
    // it to a double would add.
    EXPECT_THAT(
        Lua("local s = V.LUMONOGC.AnimatorStateInfo() s.speed = 0.1 return Listed(s)").AsText(),
        AllOf(HasSubstr("speed=0.1:Vessa.Single "), HasSubstr("tagHash=0:Vessa.Int32 loop=False:Vessa.Boolean")));
    // Items are labelled from 0, so the script's `a[2]` appears as `[1]`. A null item has a single
    // blank for its type, which together with the separator makes two blanks. The plus sign marks
    // the vector as a value.
    EXPECT_THAT(
        Lua("local a = V.LumoHelper.CreateArrayInstance(Vessa.Any, 2) a[2] = Vessa.Vector3(1, 2, 3) return Listed(a)")
            .AsText(),
        AllOf(testing::StartsWith("[0]=Null:  [1]="), testing::EndsWith(":Vessa.Vector3+")));
    SetGlobal("object", SceneObject::Create("thing"));
    EXPECT_THAT(Lua("return Listed(object.transform)").AsText(),
                AllOf(HasSubstr("name=thing:Vessa.String"), HasSubstr("parent=Null: ")));
}

// The offset from `a` to `b` is 3 in x and 4 in z, hence the distance of 5. The area's first size
// runs along z and the second along x, each counted half to either side: 8 covers 4 and 6 just
// covers 3, but 5.9 reaches only 2.95. After the 90 degree turn the same point lies at x -4 and z
// 3 as `a` sees it. `WorldToLocalPosition` returns its input unchanged although `a` stands at
// height 5, so the position is not subtracted.
TEST_F(ScriptHelpersTest, GeometryInPlainNumbersFollowsTheTransform) {
    SetGlobal("a", Spawn(R"({"name": "a", "children": [{"name": "hidden", "active": false}]})")->GetTransform());
    SetGlobal("b", SceneObject::Create("b")->GetTransform());
    Lua(R"(local L, T = V.LuaHelper, V.TransformExtend
        L.SetPos(a, 0, 5, 0) L.SetPos(b, 3, -2, 4)
        assert(L.XZDistance(a, b) == 5 and T.WorldToLocalPosition(a, 1, 2, 3) == Vessa.Vector3(1, 2, 3))
        assert(L.IsInRectArea(a, b, 8, 6, 0, 0) and not L.IsInRectArea(a, b, 8, 5.9, 0, 0) and L.IsInRectArea(a, b, 1, 1, 3, 4))
        L.SetEulerAngles(a, 0, 90, 0)
        assert(L.IsInRectArea(a, b, 1, 1, -4, 3) and not L.IsInRectArea(a, b, 1, 1, 3, 4))

        for height, expected in pairs{[0.0625] = 0.0625, [0.5] = 0, [-0.2] = 0} do
            T.SetPosition(b, 0, height, 0)
            T.TranslateWorldSpace(b, Vessa.Vector3(1, 0, 0))
            local x, y = T.GetPosition(b)
            assert(x == 1 and y == expected)
        end

        local hidden = a:Find("hidden")
        V.GameLayer.SetLayer(a.sceneObject, V.GameLayer.Player, true)
        V.GameLayer.SetLayer(a.sceneObject, V.GameLayer.UI, false)
        assert(hidden.sceneObject.layer == 14 and a.sceneObject.layer == 5 and L.GetHierachyPath(hidden) == "a/hidden"))");
}

// The disabled controller must leave the walker exactly where it is, and the same call moves it
// once the controller is enabled.
TEST_F(ScriptHelpersTest, MoveNoGCMovesOnlyAnEnabledController) {
    SetGlobal("walker", Spawn(R"({"name": "walker", "position": [0, 2, 0]})"));
    Lua(R"(local T = V.TransformExtend
        local controller = T.GetOrAddComponent(walker, Vessa.CharacterController)
        controller.enabled = false
        T.MoveNoGC(controller, 1, 0, 0)
        assert(walker.transform.position == Vessa.Vector3(0, 2, 0))
        controller.enabled = true
        T.MoveNoGC(controller, 1, 0, 0))");
    // The walker started at height 2 and was asked to move along x only, yet it ends at height 0.
    EXPECT_THAT(SceneObject::Find("walker")->GetTransform().Position(), IsAt(1, 0, 0));
}

TEST_F(ScriptHelpersTest, OnlyAStateThatDoesNotLoopFinishes) {
    const auto controller = New<AnimatorController>();
    // Builds two layers with the same one-second clip, layer 0 playing once and layer 1 looping.
    for (const bool loop : {false, true}) {
        const auto clip = New<AnimationClip>();
        clip->loop = loop;
        clip->tracks.push_back({.property = "position", .times = {0, 1}, .values = {0, 0, 0, 1, 0, 0}});
        controller->layers.push_back({.states = {{.name = "wave", .tag = "greeting", .clip = clip}}});
    }
    const auto animator = SceneObject::Create()->AddComponent<Animator>();
    animator->SetController(controller);
    SetGlobal("animator", animator);
    RunSeconds(0.5f);
    Lua(R"(early = V.TransformExtend.GetCurrentAnimatorStateInfoNoGC(animator, 0)
        assert(early:IsName("wave") and early:IsTag("greeting") and not early:IsTag("wave"))
        assert(not V.LuaHelper.IsFinishClip(animator, 0)))");
    // 1.5 seconds have now passed, more than the clip's length, so layer 0 is finished while layer
    // 1 goes on. `early` is a snapshot from 0.5 seconds and must not have advanced.
    RunSeconds(1);
    Lua("assert(V.LuaHelper.IsFinishClip(animator, 0) and not V.LuaHelper.IsFinishClip(animator, 1) and "
        "early.normalizedTime < 1)");
}

// The anchors stretch the panel over the left half of the canvas, so x = 10 hits it and x = 1200
// misses it on a screen narrower than 2400.
TEST_F(ScriptHelpersTest, ThePointerIsOverTheUiOnlyWhileItTouchesIt) {
    Spawn(R"({"name": "canvas", "components": [{"type": "Vessa.Canvas"}], "children": [{"name": "panel", "components": [
        {"type": "Vessa.RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}, {"type": "Vessa.Image"}]}]})");
    RunFrames(2);
    // Runs a frame first so that the touch takes effect, then gives the name of the image under
    // the pointer, or an empty text when there is none.
    const auto pressed = [&] {
        RunFrames(1);
        return Lua(R"(local over, object = V.GameUtility.GetPointerOverGameObject()
                      return over and V.LuaHelper.GetImage(object.transform).name or "")")
            .AsText();
    };
    EXPECT_EQ(pressed(), "");
    Input::PressTouch({10, 10});
    EXPECT_EQ(pressed(), "panel");
    Input::MoveTouch({1200, 10});
    EXPECT_EQ(pressed(), "");
}

}  // namespace
