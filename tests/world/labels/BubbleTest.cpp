/*
 * Checks the speech bubble an NPC puts up, and the labels that turn with the camera. The NPC's
 * generator loads BubbleItem.prefab from content the test provides, and the clone it makes then
 * runs through its lines on a timer. Waits add up over a test, so a text check depends on all the
 * time that has passed before it. Name tags and signs are spawned directly and need no content.
 */
#include "engine/animation/Animator.h"
#include "engine/text/Text3D.h"
#include "engine/ui/graphics/Image.h"
#include "streaming/TestAssets.h"
#include "world/WorldTest.h"
#include "world/labels/Billboards.h"
#include "world/labels/BubbleCtrl.h"
#include "world/labels/GenerateBubbleText.h"

namespace {

// A line takes duration plus timeStay, 1 + 2 = 3 seconds. Three lines take 9, and with the 5
// seconds of timeWaitLoop a round lasts 14.
constexpr const char* kBubble = R"({"name": "Bubble",
    "components": [{"type": "BubbleCtrl", "tipText": ["one", "two", "three"], "value": 2, "duration": 1, "timeStay": 2, "timeWaitLoop": 5}],
    "children": [
        {"name": "Type_Text", "children": [{"name": "Plane_Bg", "components": [{"type": "Vessa.MeshRenderer"}]},
                                           {"name": "Content", "components": [{"type": "Vessa.Text3D"}]}]},
        {"name": "Type_Expression", "children": [{"name": "Canvas", "children": [
            {"name": "ExpressItem", "components": [{"type": "Vessa.Image"}]}]}]}]})";

class BubbleTest : public WorldTest {
protected:
    void MakeNpc(const ContentFiles& content) {
        // The content has to be in place before the NPC exists; passing none makes the template
        // missing.
        ProvideAssets(folder, content);
        npc =
            Spawn(
                R"({"position": [0, 1, 0], "components": [{"type": "GenerateBubbleText"}, {"type": "XiaoWeiAnimation"},
            {"type": "Vessa.Animator", "controller": {"parameters": [["state", "Integer"]]}}]})")
                ->GetComponent<GenerateBubbleText>();
        RunFrames(1);
    }
    void ShowBubble() {
        MakeNpc({{"BubbleItem.prefab", kBubble}});
        // Asking twice in a row covers a request that comes while the template is still loading.
        npc->Generate();
        npc->Generate();
        // The wait also stores the clone it finds. A failed ASSERT here leaves this helper but not
        // the test that called it, so `bubble` would then be null.
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(bubble = SceneObject::Find("Bubble(Clone)")); }));
    }
    std::string LineAfter(float seconds) const {
        RunSeconds(seconds);
        const auto text = bubble->GetComponentInChildren<Text3D>();
        // An empty result can mean an empty text or no text component found, as between rounds.
        return text ? text->GetText() : "";
    }
    bool IsGreeting() const { return npc->GetComponent<Animator>()->GetInteger("state") == 3; }

    Ref<GenerateBubbleText> npc;
    Ref<SceneObject> bubble;
};

TEST_F(BubbleTest, OneBubbleShowsItsThreeLinesAndRepeatsUntilTheUserLeaves) {
    ShowBubble();
    EXPECT_EQ(LineAfter(1.5f), "one");
    EXPECT_THAT(bubble->GetTransform().Position(), IsAt(0, 3.5f, 0));
    EXPECT_THAT(bubble->GetTransform().LocalScale(), IsAt(1.4f, 1.4f, 1.4f));
    // Asking again while the bubble runs must not restart it: at 4.5 seconds the second line is
    // due and appears.
    npc->Generate();
    EXPECT_EQ(LineAfter(3), "two");
    EXPECT_EQ(LineAfter(3), "three");
    EXPECT_TRUE(IsGreeting());
    EXPECT_EQ(LineAfter(2), "");
    EXPECT_FALSE(IsGreeting());
    // At 13.5 seconds the pause still lasts; one second later the next round has begun at 14.
    EXPECT_EQ(LineAfter(4), "");
    EXPECT_EQ(LineAfter(1), "one");
    EXPECT_TRUE(IsGreeting());

    // Cancelling lets the running round finish. Seven seconds later, 7.5 into that round, the
    // third line shows as usual. Eight more lead to 1.5 seconds into what would be a third round,
    // and nothing appears.
    npc->CancelGen();
    EXPECT_EQ(LineAfter(7), "three");
    EXPECT_EQ(LineAfter(8), "");
    npc->Generate();
    EXPECT_EQ(LineAfter(0.1f), "one");
    EXPECT_THAT(log.errors, IsEmpty());

    DestroyImmediate(bubble);
    // A bubble destroyed from outside must not come back or be touched by a timer still running.
    RunSeconds(2);
    EXPECT_FALSE(SceneObject::Find("Bubble(Clone)"));
}

TEST_F(BubbleTest, ABubbleFollowsAPlayerAndFades) {
    ShowBubble();
    SetGlobal("bubble", bubble->GetComponent<BubbleCtrl>());
    SetGlobal("player", Spawn(R"({"position": [4, 0, 5]})")->GetTransform());
    RunFrames(1);
    Lua("bubble:SetFollowPlayer(player) bubble:FadeOut(1, true) bubble:FadeOut(1, false)");
    RunSeconds(0.5f);
    // Halfway through the one-second fade the alpha is 1 - 0.5³ = 0.875, so the fade starts slowly
    // and speeds up.
    EXPECT_NEAR(bubble->GetComponentInChildren<Text3D>()->GetColor().a, 0.875f, 0.01f);
    RunSeconds(1);
    // The bubble takes the player's x and z. Its height is 3.5 as it was over the NPC, although
    // the player stands at 0 and the NPC at 1.
    EXPECT_THAT(bubble->GetTransform().Position(), IsAt(4, 3.5f, 5));
    const Ref<Material> background = bubble->GetComponentInChildren<Renderer>()->SharedMaterial();
    EXPECT_EQ(background->MainColor().a, 0);
    Lua("bubble:FadeIn(true)");
    EXPECT_EQ(background->MainColor(), Color::white);
    // FadeIn(true) brings back the text side alone; the image faded by the call with false stays
    // invisible.
    EXPECT_EQ(bubble->GetComponentInChildren<Image>()->GetColor().a, 0);
}

TEST_F(BubbleTest, AMissingTemplateIsLogged) {
    MakeNpc({});
    npc->Generate();
    RunFrames(3);
    EXPECT_THAT(log.lines, Contains(HasSubstr("load music audio clip failed! path:BubbleItem.prefab")));
}

TEST_F(BubbleTest, ANameTagShowsWhatItsKindNeedsAndLabelsFaceTheCamera) {
    const auto tag = Spawn(R"({"components": [{"type": "NameFollowObj", "playeName": "#Name", "TimeCountDown": "#Time",
            "mSelfHeadImg": "#Self", "mOtherHeadImg": "#Other", "mHifiImg": "#Hifi"}],
        "children": [{"name": "Name", "components": [{"type": "Vessa.Text3D"}]}, {"name": "Time", "components": [{"type": "Vessa.Text3D"}]},
                     {"name": "Self"}, {"name": "Other"}, {"name": "Hifi"}]})");
    SetGlobal("tag", tag);
    // Joins the active children in their order, by text where they have one and by name otherwise,
    // so one string shows what is visible.
    const auto shownAfter = [&](const std::string& calls) {
        Lua("local tag = tag:GetComponent(V.NameFollowObj) " + calls);
        std::string shown;
        for (const Ref<Transform>& part : tag->GetTransform().Children()) {
            const auto text = part->GetComponent<Text3D>();
            if (part->Owner().IsActiveSelf()) shown += (text ? text->GetText() : part->Name()) + " ";
        }
        return shown;
    };
    // A second argument of 1 selects the other player's picture and 0 the user's own. In the next
    // call the countdown takes the place of the name.
    EXPECT_EQ(shownAfter("tag:SetPlayeName('Mei', 1) tag:SetHudHiFiShowOrHide(2)"), "Mei Other Hifi ");
    EXPECT_EQ(shownAfter("tag:SetPlayeName('Me', 0) tag:SetPlayerTimeCountDown('0:09') tag:SetHudHiFiShowOrHide(0)"),
              "0:09 Self ");

    const auto sign = SceneObject::Create()->AddComponent<LookAtCamera>();
    // This frame runs before any main camera exists; the labels have to get through it without an
    // error.
    RunFrames(1);
    Spawn(
        R"({"name": "Main Camera", "tag": "MainCamera", "position": [5, 0, 0], "rotation": [0, -90, 0], "components": [{"type": "Vessa.Camera"}]})");
    RunFrames(1);
    // The camera looks along negative x. The tag takes on that same direction, while the sign
    // points back at the camera and stands upside down.
    EXPECT_THAT(tag->GetTransform().Forward(), IsAt(-1, 0, 0));
    EXPECT_THAT(sign->GetTransform().Forward(), IsAt(1, 0, 0));
    EXPECT_THAT(sign->GetTransform().Up(), IsAt(0, -1, 0));
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
