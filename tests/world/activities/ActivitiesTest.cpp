/*
 * Spawns small scenes from JSON, fires activity events at them, lets simulated time pass and reads
 * back which objects are active. Events come through Lua, the session, the board manager or the
 * native bridge; results also show in host requests, server downloads and noted script calls. The
 * decoration tests share one scene that Decorate replaces, so a test can take several components
 * in turn, while the lantern and flower tests build their own objects. The order is to set up,
 * trigger, run frames, then check.
 */
#include "engine/platform/Application.h"
#include "support/TestServer.h"
#include "world/Stands.h"
#include "world/Venue.h"
#include "world/activities/IronTreeFlower.h"
#include "world/activities/Lanterns.h"
#include "world/boards/AdvertisingBoardManager.h"

namespace {

class ActivitiesTest : public VenueTest {
protected:
    ActivitiesTest() { AddSoundController(); }

    /// The component on an object "ActivityCtr" that has the children "a" to "f".
    void Decorate(std::string_view component) {
        // The old scene goes first, so its component cannot react to events meant for the next
        // one.
        DestroyImmediate(scene);
        // Doubled braces leave Format as single JSON braces. The argument may hold several
        // components separated by commas.
        scene = Spawn(Format(R"({{"name": "ActivityCtr", "components": [{0}], "children": [
            {{"name": "a"}}, {{"name": "b"}}, {{"name": "c"}}, {{"name": "d"}}, {{"name": "e"}}, {{"name": "f"}}]}})",
                             component));
        SetGlobal("scene", scene);
        RunFrames(1);
    }
    // Joins the names of the active children in child order: "ce" means that c and e are on and
    // the other four off.
    std::string Shown() const {
        std::string names;
        for (const auto& child : scene->GetTransform().Children())
            names += child->Owner().IsActiveSelf() ? child->Name() : "";
        return names;
    }

    Ref<SceneObject> scene;
};

TEST_F(ActivitiesTest, DecorationsFollowTheActivitiesAndFireworksEndAfterTheLastShow) {
    // NoteCalls covers undefined globals only, so this definition is the one that answers when a
    // decoration asks.
    Lua(R"(running = 100035; function IsActivityRunning(id) return id == running end
           V.AdvertisingBoardManager.Instance:AddAdveBoardData(100341, 9, '', '', 0, '', 0, '', 0, 0, ''))");
    Decorate(R"({"type": "BoomLight", "defintObj": "#a", "bskObj": "#b", "zhongqiuObj": "#c", "oldUserObj": "#b",
                 "yshlTextrue": "#d", "guocaoTextrueArr": ["#e", "#f"], "fireworksObj": "#f"})");
    EXPECT_EQ(Shown(), "ce");
    // The event makes the decorations ask again without a respawn: a and b replace c, while e
    // stays on for both activities.
    Lua("running = 100037; V.AdvertisingBoardManager.Instance:EndActivityInvoke(1)");
    EXPECT_EQ(Shown(), "abe");

    // The second show starts 60 seconds into the first. At its 119th second the first is 179
    // seconds old, so an end still timed from the first would have hidden f by then.
    for (const float wait : {60.0f, 119.0f}) {
        VessaToNative::Instance().playFire();
        RunSeconds(wait, 0.25f);
        EXPECT_EQ(Shown(), "abef");
    }
    RunSeconds(2, 0.25f);
    EXPECT_EQ(Shown(), "abe");

    Decorate(R"({"type": "ActivityEffect", "effectObj": "#a"})");
    AdvertisingBoardManager::Instance().StartActivityInvoke(1);
    EXPECT_EQ(Shown(), "bcdef");
    AdvertisingBoardManager::Instance().StartActivityInvoke(100042);
    EXPECT_EQ(Shown(), "abcdef");
}

TEST_F(ActivitiesTest, SceneryShowsWhatItsVenueSizeOrTheScriptsSay) {
    const char* const tiers =
        R"({"type": "ChaoliuSceneTierItem", "tier1_Item": "#a", "tier1_Item2": "#b", "tier2_Item": "#c"},
                                 {"type": "KejiSceneTierItem", "tier1_Item": "#d"})";
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"s", tiers, "", "abdef"},
        {"m", tiers, "", "cef"},
        {"s", R"({"type": "GuoChaoMoonCtrl"})", "scene:GetComponent(V.GuoChaoMoonCtrl):SetMoonShow(2)", "bef"},
        {"s", R"({"type": "GuoChaoMoonCtrl"})", "scene:GetComponent(V.GuoChaoMoonCtrl):SetMoonShow(7)", "ef"},
        {"s", R"({"type": "ParkingItem", "carPosLogic": ["#a", "#b"]})",
         "scene:GetComponent(V.ParkingItem):SetPlacePosObjectShow(1)", "acdef"},
    };
    for (const auto& [size, component, script, shown] : cases) {
        // The size comes before the spawn, so the component already finds it in its first frame.
        Session().SetMaxVenueSize(size);
        Decorate(component);
        Lua(script);
        EXPECT_EQ(Shown(), shown) << component;
    }
}

TEST_F(ActivitiesTest, TheNewYearOffersAPosterTenSecondsAfterItStarts) {
    TestServer server;
    // The test accepts whichever of the six cards is picked, so all are served.
    for (int n = 0; n < 6; ++n) server.Serve(Format("/webresource/Textures/YuanDanCard/QShare_{0}.png", n), "poster");
    Application::SetSetting("objectStorage", server.Url());
    Decorate(R"({"type": "YuanDanActivity"})");
    AdvertisingBoardManager::Instance().StartActivityInvoke(100012);
    RunSeconds(9, 0.25f);
    EXPECT_THAT(server.Paths(), IsEmpty());
    ASSERT_TRUE(RunUntil([&] { return !hostRequests.empty(); }));
    EXPECT_THAT(hostRequests[0],
                testing::ContainsRegex(R"(tmptextrue//QShare_[0-5].png","activityUuid":"100012".*"activityType":0)"));

    Lua(Format("V.NativeToVessa.Instance:DoSharePoster(1, '{0}', '..', '', '')", server.Url("/x")));
    // Settling first gives a wrongly started second download time to be counted.
    RunUntilSettled();
    EXPECT_THAT(server.Paths(), SizeIs(1));
}

TEST_F(ActivitiesTest, LanternsRiseUpToTheLimitAndAreNotReplaced) {
    auto lantern = ReadTemplate(Json::Parse(R"({"components": [{"type": "KongmingLamp"}]})"));
    const auto street = Spawn(R"({"name": "BaseObject", "children": [{"name": "GuoChaoJieQuScene", "children": [
        {"name": "GameObject", "children": [{"name": "KongMingDengTrigger", "components": [
            {"type": "KongMingGenerater", "lanternObj": "@l", "lanternObj2": "@l", "LampLimit": 3}]}]}]}]})",
                              [&](std::string_view, const TypeInfo&) { return lantern; });
    // The generator's object starts without children, so its child count is the number of
    // lanterns.
    const Transform& sky = street->GetComponentInChildren<KongMingGenerater>()->GetTransform();
    Session().MakeWishClearLamp();
    RunFrames(1);
    Session().MakeWishGenLamp();
    RunSeconds(30, 0.25f);
    ASSERT_EQ(sky.ChildCount(), 3);
    EXPECT_GT(sky.GetChild(0).Position().y, 174);
    // At 200 seconds the lanterns are gone, and none has taken their place although the count is
    // below the limit again.
    RunSeconds(170, 0.25f);
    EXPECT_EQ(sky.ChildCount(), 0);

    Session().MakeWishGenLamp();
    RunSeconds(20, 0.25f);
    Session().MakeWishClearLamp();
    RunFrames(1);
    EXPECT_EQ(sky.ChildCount(), 0);
}

TEST_F(ActivitiesTest, TheFlowerShowBringsInItsGroupsAndOnlyItsOwnEndTellsTheScripts) {
    const auto flower = SceneObject::Create()->AddComponent<IronTreeFlower>();
    for (auto* group : {&flower->m_animators, &flower->m_animators2}) {
        const auto controller = New<AnimatorController>();
        controller->parameters = {{"playState"}};
        controller->layers = {{.states = {{"rest"}}}};
        group->emplace_back(SceneObject::Create()->AddComponent<Animator>())->SetController(controller);
    }
    // Adds up the playState of one animator per group: 0 means that neither plays, 2 that both do.
    const auto playingAfter = [&](float seconds) {
        RunSeconds(seconds, 0.1f);
        return flower->m_animators[0]->GetInteger("playState") + flower->m_animators2[0]->GetInteger("playState");
    };
    EXPECT_EQ(playingAfter(0.7f), 1);
    EXPECT_EQ(playingAfter(11), 2);
    EXPECT_EQ(playingAfter(0.6f), 0);
    EXPECT_THAT(TakeCalls(), ElementsAre("OnTriggerIronTreeFlower(10, 2)"));

    flower->PlayAllAnimator();
    EXPECT_EQ(playingAfter(2), 2);
    flower->CloseAllAnimation();
    // Waiting 15 seconds outlasts the 12.3 seconds in which the first show ended, so a leftover
    // end call would be noted.
    EXPECT_EQ(playingAfter(15), 0);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

}  // namespace
