#include "core/CoreTypes.h"
#include "core/bundles/ResourceAccess.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/callbacks/LuaEventListener.h"
#include "core/lua/LumoManager.h"
#include "core/singleton/IEffectManager.h"
#include "engine/base/ScopeExit.h"
#include "support/TestSupport.h"

namespace {

class LumoManagerTest : public EngineTest {
protected:
    LumoManagerTest() { RegisterCoreTypes(); }

    static LumoManager& Host() { return LumoManager::Instance(); }
    LuaState& Scripts() override { return *Host().GetLuaEnv(); }
    void Loose(const std::string& path, std::string_view source) {
        folder.Write("data/files/LuaScripts/" + path, source);
    }
};

TEST_F(LumoManagerTest, ALooseScriptWinsOverThePackagedOne) {
    struct Packages : ResourceAccess {
        std::optional<Bytes> LoadLuaBytes(const std::string& path) override {
            if (path.ends_with("missing.bytes")) return std::nullopt;
            return ToBytes("return '" + path + "'");
        }
    } packages;
    ResourceAccess& shipped = ResourceAccess::Current();
    ResourceAccess::Install(packages);
    const ScopeExit restore([&] { ResourceAccess::Install(shipped); });
    Loose("a/large.lua", "return require('a.small') .. ' large'" + std::string(20000, ' '));
    Loose("a/small.lua", "\xEF\xBB\xBFreturn require('a.tiny') .. ' small'");
    Loose("a/tiny.lua", "return 'tiny'");
    EXPECT_EQ(Lua("return require('a.large')"), Value("tiny small large"));
    EXPECT_EQ(Lua("return require('a.b.c')"), Value("Assets/AssetsPackage/Lua/a/b/c.bytes"));

    Host().LoadScript("missing");
    EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("Lumo exception : "), HasSubstr("'missing' not found"))));
}

TEST_F(LumoManagerTest, ARestartFromAScriptWaitsForItAndDropsEveryCachedCallback) {
    Loose("Common/Main.lua", R"(
        print("main")
        HotfixMain = {Stop = function() print("stop") end}
        function OnTriggerHit() print("hit", mark) end
        function Update()
            if mark then Vintora.LumoManager.Instance:Restart() end
            print("update", mark)
        end)");
    Host().OnInit();
    Host().SafeDoString("mark = 'old'");
    auto& table = GameLogic::EntityTriggerManager::Instance();
    table.m_LuaTriggerHit(1);
    RunFrames(2);
    table.m_LuaTriggerHit(1);
    EXPECT_THAT(log.lines, ElementsAre("main", "hit\told", "update\told", "stop", "main", "update\tnil", "hit\tnil"));
}

TEST_F(LumoManagerTest, WithoutAnInterpreterNothingRunsUntilThereIsANewOne) {
    Lua("GameMain = {Start = error}");
    Host().StartGame();
    EXPECT_TRUE(Host().HasGameStart());
    Host().SafeDoString("Vintora.LumoManager.Instance:Dispose(); print('still running')");
    EXPECT_FALSE(Host().GetLuaEnv());
    Host().SafeDoString("print('never')");
    Host().OnInit();
    Host().FullGC();
    RunFrames(1);
    ASSERT_THAT(log.lines, Not(IsEmpty()));
    EXPECT_EQ(log.lines.back(), "still running");

    Host().InitLuaEnv();
    EXPECT_FALSE(Host().HasGameStart());
    Host().SafeDoString("Vintora.LumoManager.Instance:DestroySelf()");
    EXPECT_EQ(LuaState::HeapBytes(), 0u);
}

TEST_F(LumoManagerTest, ABehaviourFollowsItsComponent) {
    Lua(R"(
        calls = ""
        local Base = {}
        for _, name in ipairs{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"} do
            Base["__" .. name] = function(self) calls = calls .. self.id .. name .. " " end
        end
        object = Vessa.SceneObject()
        local component = object:AddComponent(V.LumoBehaviour)
        object:SetActive(false)
        component:SetLuaBehaviour(setmetatable({id = "1"}, {__index = Base}))
        component:SetLuaBehaviour(setmetatable({id = "2"}, {__index = Base}))
        calls = calls .. "| "
        object:SetActive(true)
        Vessa.Object.Destroy(object))");
    RunFrames(1);
    EXPECT_EQ(Lua("return calls"), Value("1Awake | 1OnEnable 1Start 1OnDisable 1OnDestroy "));
}

TEST_F(LumoManagerTest, ABehaviourWakesOnceInEveryOrderOfAddingSettingAndActivating) {
    Lua(R"(
        function Behaviour()
            local calls = {}
            local behaviour = {calls = calls}
            for _, name in ipairs{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"} do
                behaviour["__" .. name] = function() calls[#calls + 1] = name end
            end
            return behaviour
        end
        orders = {}
        for _, order in ipairs{"add set activate", "add activate set", "activate add set"} do
            local object, component = Vessa.SceneObject(), nil
            object:SetActive(false)
            local behaviour = Behaviour()
            local steps = {
                add = function() component = object:AddComponent(V.LumoBehaviour) end,
                set = function() component:SetLuaBehaviour(behaviour) end,
                activate = function() object:SetActive(true) end,
            }
            for step in order:gmatch("%a+") do steps[step]() end
            orders[order] = {object = object, calls = behaviour.calls}
        end)");
    RunFrames(1);
    Lua("for _, run in pairs(orders) do Vessa.Object.Destroy(run.object) end");
    RunFrames(1);
    for (const char* order : {"add set activate", "add activate set", "activate add set"})
        EXPECT_EQ(Lua(Format("return table.concat(orders['{0}'].calls, ' ')", order)),
                  Value("Awake OnEnable Start OnDisable OnDestroy"))
            << order;
}

TEST_F(LumoManagerTest, AnAnimationEventLooksForItsGlobalUntilItIsThere) {
    Scripts().SetGlobal("listener", ToValue(SceneObject::Create("npc")->AddComponent<LuaEventListener>()));
    SceneObject::SendMessageTo("npc", "OnAnimationEvent", "early");
    EXPECT_TRUE(Lua("return listener.luaFunc == nil").AsBool());
    Lua("LuaEventListener = print");
    SceneObject::SendMessageTo("npc", "OnAnimationEvent", "step");
    EXPECT_THAT(log.lines, ElementsAre("step"));
    EXPECT_TRUE(Lua("return listener.luaFunc == print").AsBool());
}

TEST_F(LumoManagerTest, ShippedBytesReachTheCallbackAndAFailureOnlyTheLog) {
    folder.Write("app/AssetBundles/my proto.pb", std::string("a\0b", 3));
    Lua("V.LumoManager.Instance:LoadPbBytes('/none.pb', function() got = 'wrong' end)");
    ASSERT_TRUE(RunUntil([&] { return !log.lines.empty(); }));
    Lua("assert(not got); V.LumoManager.Instance:LoadPbBytes('/my proto.pb', function(bytes) got = bytes end)");
    EXPECT_TRUE(RunUntil([&] { return Lua("return got == 'a\\0b'").AsBool(); }));
}

struct Counter : MonoSingleton<Counter> {
    static inline int inits = 0, disposals = 0;
    void Init() override { ++inits; }
    void Dispose() override { ++disposals; }
};

TEST_F(LumoManagerTest, ASingletonInTheSceneWinsAndADestroyedOneIsMadeAgain) {
    const auto placed = SceneObject::Create("placed")->AddComponent<Counter>();
    EXPECT_EQ(placed, &Counter::Instance());
    DestroyImmediate(placed->Owner());
    EXPECT_EQ(Counter::Instance().Name(), "Boot");
    Counter::Instance().DestroySelf();
    EXPECT_TRUE(SceneObject::Find("Boot"));
    DestroyImmediate(SceneObject::Find("Boot"));
    EXPECT_EQ(Counter::Instance().Name(), "Boot");
    EXPECT_EQ(std::pair(Counter::inits, Counter::disposals), std::pair(3, 1));
}

TEST_F(LumoManagerTest, AnEffectManagerRunsOnlyWhileItHasEffects) {
    struct Manager : IEffectManager<Manager, Transform> {};
    Transform& effect = SceneObject::Create()->GetTransform();
    Manager::Add(effect);
    Manager::Add(effect);
    Manager::Remove(effect);
    EXPECT_TRUE(Manager::Instance().IsEnabled());
    Manager::Remove(effect);
    EXPECT_FALSE(Manager::Instance().IsEnabled());
    Manager::Add(effect);
    EXPECT_TRUE(Manager::Instance().IsEnabled());
}

}  // namespace
