/*
 * Runs the staff and model animation components in a small world and checks what they tell the Lua
 * scripts, their materials and their animators. A test spawns components from JSON text, hands
 * them to Lua through SetGlobal, advances time with RunSeconds or RunFrames, and compares the
 * script calls gathered by TakeCalls. The fixture calls NoteCalls first, because functions such as
 * First or State are defined nowhere in these tests and show up only as noted calls. A TakeCalls
 * list is expected to hold just what happened since the one before.
 */
#include <map>

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "world/WorldTest.h"
#include "world/animation/AnimatorListeners.h"
#include "world/animation/UnitAnimationEvent.h"
#include "world/staff/ModeAnimatorController.h"
#include "world/staff/XiaoWeiAnimation.h"

namespace {

class StaffTest : public WorldTest {
protected:
    StaffTest() { NoteCalls(); }
};

TEST_F(StaffTest, AClipsEventsReachTheirListenersAndTheScripts) {
    // The last event sits at 1, so a run of one second covers one pass of the loop. A PlaySound
    // with a text and an OnAnimatorEvent with an empty text must lead to no script call, which is
    // why neither appears in the lists below.
    const std::string model = R"("components": [{"type": "UnitAnimationEvent"}, {"type": "AnimatorEventListener"},
        {"type": "Vessa.Animator", "controller": {"layers": [{"states": [{"name": "jump", "clip": {"loop": true, "events": [
            [0.1, "PlaySound", 5], [0.2, "PlaySound", "by name"], [0.3, "OnFlash", 0.5], [0.4, "OnAnimatorEvent", "land"],
            [0.5, "OnAnimatorEvent", ""], [1, "JumpEnd"]]}}]}]}}]})";
    SetGlobal("listener", Spawn("{" + model)->GetComponent<AnimatorEventListener>());
    // The second model plays the same clip under the NPC tag. Its PlaySound must stay silent, or
    // OnPlayConfigSE(5) would be listed twice for each pass.
    Spawn(R"({"tag": "NPC", )" + model);
    // The first listener swaps `first` for `second` while 'land' is being dispatched. First is
    // still called in that pass and Second from the next one, so a dispatch works through the
    // listeners as they stood when it began. The last line adds a duplicate, which is logged and
    // not called twice.
    Lua(R"(local first, second = First, Second
           listener:AddListener('land', function() listener:RemoveListener('land', first) listener:AddListener('land', second) end)
           listener:AddListener('land', first)
           listener:AddListener('land', first))");
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("the name land have a same listener!")));
    RunSeconds(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("OnPlayConfigSE(5)", "First(land)"));
    RunSeconds(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("OnPlayConfigSE(5)", "Second(land)"));
    EXPECT_THAT(log.lines, Not(Contains(HasSubstr("receiver"))));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(StaffTest, AStateIsReportedByNameOnlyWhenAClipHasThatName) {
    const auto model = Spawn(
        R"({"components": [{"type": "AnimatorStateListener"}, {"type": "Vessa.Animator", "controller": {"layers": [
        {"states": [{"name": "idle", "clip": {"name": "idle"}}, {"name": "greet", "clip": {"name": "wave"}}, {"name": "empty"}]}]}}]})");
    SetGlobal("model", model);
    Lua("model:GetComponent(V.AnimatorStateListener).onStateChanged:Add(State)");
    // Four plays give three reports. "empty" has no clip and "greet" has one named "wave", so both
    // count as the empty name, and going from one to the other is no change.
    for (const char* state : {"idle", "empty", "greet", "idle"}) {
        model->GetComponent<Animator>()->Play(state);
        RunFrames(3);
    }
    EXPECT_THAT(TakeCalls(), ElementsAre("State(, idle)", "State(idle, )", "State(, idle)"));
    // An empty name or a nil controller returns nil without filling Clips. Only a real search
    // grows the list, and a later miss leaves it filled.
    EXPECT_EQ(
        Lua(R"(local find, controller = V.RuntimeAnimatorControllerExtend.GetClipByName, model:GetComponent(Vessa.Animator).controller
                     local Extend = V.RuntimeAnimatorControllerExtend
                     assert(#Extend.Clips == 1 and Extend.Clips[1] == nil, "one empty slot before the first search")
                     assert(find(controller, '') == nil and find(nil, 'wave') == nil and #Extend.Clips == 1)
                     local found = find(controller, 'wave')
                     assert(#Extend.Clips > 1 and find(controller, 'nothing') == nil and #Extend.Clips > 1)
                     return found.name)"),
        Value("wave"));
}

TEST_F(StaffTest, OverlappingFlashesEachRestoreTheirOwnValue) {
    const auto unit = SceneObject::Create()->AddComponent<UnitAnimationEvent>();
    const auto material = unit->mats.emplace_back(New<Material>());
    // The arguments are duration, name, value during the flash and value afterwards. The later
    // call wins at once (8). At 0.6 s the first flash has ended and written its 1, and at 1.2 s
    // the second has written its 2.
    unit->setShaderDefault(0.5f, "_Glow", 9, 1);
    unit->setShaderDefault(1, "_Glow", 8, 2);
    for (const float glow : {8.0f, 1.0f, 2.0f}) {
        EXPECT_EQ(material->GetFloat("_Glow"), glow);
        RunSeconds(0.6f);
    }
}

TEST_F(StaffTest, StaffAnnounceThemselvesAndAskTheScriptsForAnimations) {
    SetGlobal(
        "staff",
        Spawn(
            R"({"components": [{"type": "ServiceStaffAnimator", "StaffId": 2}, {"type": "ActivityStaffAnimator"}]})"));
    RunFrames(2);
    Lua("local service = staff:GetComponent(V.ServiceStaffAnimator) service:SetIdleAnim() service:SetTalkAnim()");
    EXPECT_THAT(TakeCalls(), ElementsAre("OnNpcStaffGetDataById(2)", "OnNpcStaffGetDataById(1)",
                                         "OnServiceStaffRandomAnim(true)", "OnServiceStaffRandomAnim(false)"));

    const std::string activity = "staff:GetComponent(V.ActivityStaffAnimator):SetIdleAnim()";
    // Without its metatable, _G no longer supplies functions that were never defined, so the call
    // fails with the name of the missing one. NoteCalls then brings the noting back for the same
    // call.
    EXPECT_THAT(LuaError("setmetatable(_G, nil) " + activity), HasSubstr("OnServiceYuTuRandomAnim"));
    NoteCalls();
    Lua(activity);
    EXPECT_THAT(TakeCalls(), ElementsAre("OnServiceYuTuRandomAnim()"));
}

TEST_F(StaffTest, TheGreeterDrawsItsStatesByWeight) {
    const auto greeter =
        Spawn(R"({"components": [{"type": "XiaoWeiAnimation", "weight_Stand01": 2, "weight_Stand02": 1}]})")
            ->GetComponent<XiaoWeiAnimation>();
    // A fixed seed makes the counts below repeat from run to run.
    Random::Seed(3);
    std::map<int, int> draws;
    for (int i = 0; i < 4000; ++i) {
        ++draws[greeter->GetIdleRandomWeightState()];
        ++draws[greeter->GetTalkRandomState()];
    }
    EXPECT_THAT(draws,
                ElementsAre(testing::Key(1), testing::Key(2), testing::Key(4), testing::Key(5), testing::Key(6)));
    // 3000 is three quarters of the 4000 idle draws. A plain 2 to 1 split of them would give about
    // 2667, well outside the tolerance.
    EXPECT_NEAR(draws[1], 3000, 100);

    // Adding the other weight, 1, to this one exceeds the range of int, and the draw must still
    // land on state 1.
    greeter->weight_Stand01 = std::numeric_limits<int>::max();
    EXPECT_EQ(greeter->GetIdleRandomWeightState(), 1);
}

TEST_F(StaffTest, AnExpressionChangesOnlyItsOwnModel) {
    const auto face = CreatePrimitive(PrimitiveType::Quad)->GetComponent<Renderer>();
    const Ref<Material> shared = face->SharedMaterial();
    const auto smile = New<Texture2D>(1, 1), glow = New<Texture2D>(1, 1);
    SetGlobal("face", face->Owner());
    SetGlobal("textures", std::vector<Ref<Texture>>{smile, glow});
    // Lua lists count from 1, but the picture index given to SetWeiExpression counts from 0: index
    // 0 takes the only entry of both lists, and index 1 is already past their end and raises an
    // error. The last argument may not be negative either.
    Lua(R"(faces = V.ExpressionsManager.Instance
           faces.ExpressionTextures, faces.ExpressionEmissionTextures = {textures[1]}, {textures[2]}
           faces:SetWeiExpression(0, face, 0))");
    EXPECT_EQ(face->SharedMaterial()->GetTexture("_BaseMap"), smile);
    EXPECT_EQ(face->SharedMaterial()->GetTexture("_EmissionMap"), glow);
    // The material held before the call is unchanged, so other models that share it keep their
    // face.
    EXPECT_NE(shared->GetTexture("_BaseMap"), smile);
    EXPECT_NE(LuaError("faces:SetWeiExpression(1, face, 0)"), "");
    EXPECT_NE(LuaError("faces:SetWeiExpression(0, face, -1)"), "");
}

TEST_F(StaffTest, ASequenceFiresItsTriggersOnTheModelAndItsChildUntilAnotherReplacesIt) {
    // The animators are disabled so that a trigger stays set until the test reads and resets it.
    const std::string animator = R"({"type": "Vessa.Animator", "enabled": false, "controller": {"parameters":
        [["start", "Trigger"], ["pass", "Trigger"], ["end", "Trigger"]]}})";
    const auto model =
        Spawn(R"({"children": [{}, {"components": [)" + animator + R"(]}], "components": [)" + animator + R"(,
        {"type": "ModeAnimatorController", "controller": {"times": 2, "startActions": [["Animate", 0, 0, "start"], ["Delay", 0.3, 0.04]],
         "actions": [["Animate", 0, 0, "pass"]], "endActions": [["Animate", 0, 0, "end"]]}}]})");
    SetGlobal("mode", model->GetComponent<ModeAnimatorController>());
    // The first letters of the triggers that are set now and after each further quarter of a second.
    const auto fired = [&](int frames) {
        std::string letters;
        // The step part of the loop closes a frame with '|' and then advances the time, so the
        // first group shows what RunController did before any frame ran. The model and its child
        // both answer, hence the doubled letters.
        for (int frame = 0; frame < frames; ++frame, letters += '|', RunFrames(1, 0.25f)) {
            for (const Ref<Animator>& one : model->GetComponentsInChildren<Animator>()) {
                for (const char* trigger : {"start", "pass", "end"}) {
                    if (one->GetBool(trigger)) letters += trigger[0];
                    one->ResetTrigger(trigger);
                }
            }
        }
        return letters;
    };
    Lua("mode:RunController(mode) mode:RunController(nil)");
    // The start trigger comes at once, and the delay of 0.3 to 0.34 s is still running at 0.25 s
    // and over at 0.5 s. Two passes follow, one a frame, and then the end trigger.
    EXPECT_EQ(fired(6), "ss||pp|pp|ee||");
    Lua("mode.controller.times = -1 mode:RunController(mode.transform)");
    // With times at -1 the middle actions go on repeating and the end trigger never comes within
    // these frames.
    EXPECT_EQ(fired(6), "ss||pp|pp|pp|pp|");
    Lua("mode.controller.times = 0 mode:RunController(mode.controller)");
    // The frame run after the last reading let the old sequence set "pass" once more, so it is
    // still pending beside the new "start": s and p for each of the two animators. With times at 0
    // the middle actions are skipped.
    EXPECT_EQ(fired(4), "spsp||ee||");
}

}  // namespace
