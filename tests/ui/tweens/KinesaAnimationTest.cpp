/*
 * Runs KinesaAnimation components, spawned from JSON, in steps of a quarter second and compares
 * the animated property with the value that a steady tween would have by then. Tween and Slide
 * write the component's JSON, Make spawns it and hands it to Lua, and XAfter advances time and
 * reads the x position. The later tests cover groups played through KinesaPlaying, a RectTransform
 * helper and a dissolve that is measured in pixels.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"
#include "support/Pixels.h"
#include "ui/UiTypes.h"
#include "ui/tweens/KinesaAnimation.h"

namespace {

using UITween::KinesaAnimation;

class KinesaAnimationTest : public EngineTest {
protected:
    KinesaAnimationTest() { RegisterUiTypes(); }

    /// A component that takes a second, and is half way after half of it.
    static std::string Tween(const std::string& settings) {
        return R"({"type": "UITween.KinesaAnimation", "isValid": true, )" + settings + "}";
    }
    // Moves x from 2 to 4 in one second, so x is 3 at the half. `settings` follows a comma in the
    // JSON and must not be empty, which is why the default spells out a delay.
    static std::string Slide(const std::string& settings = R"("delay": 0)") {
        return Tween(
            R"("animationType": "LocalMove", "target": "#", "fromValueV3": [2, 0, 0], "endValueV3": [4, 0, 0], )" +
            settings);
    }
    // `anim` becomes the first KinesaAnimation of the new object. Objects from earlier calls are
    // not destroyed here.
    void Make(const std::string& components) {
        object = Spawn(R"({"name": "Panel", "components": [)" + components + "]}");
        SetGlobal("object", object);
        Lua("anim = object:GetComponent(V.UITween.KinesaAnimation)");
    }
    // Advances the game although it is const; 0 quarters only reads the present x.
    float XAfter(int quarters) const {
        RunFrames(quarters, 0.25f);
        return object->GetTransform().LocalPosition().x;
    }

    Ref<SceneObject> object;
};

// The from and end values are given as vector, number and colour alike, 0.2 and 0.8 each, so one
// JSON text serves every row. `value` is the Lua property of the target that should change.
TEST_F(KinesaAnimationTest, EachKindOfAnimationRunsFromItsFromValueOnEachKindOfTarget) {
    const struct {
        const char *animation, *component, *targetType, *value;
    } cases[] = {
        {"Move", "Transform", "Transform", "position.y"},
        {"Move", "RectTransform", "RectTransform", "anchoredPosition.y"},
        {"LocalMove", "Transform", "Transform", "localPosition.y"},
        {"Rotate", "Transform", "Transform", "eulerAngles.y"},
        {"LocalRotate", "RectTransform", "RectTransform", "localEulerAngles.y"},
        {"Scale", "Transform", "Transform", "localScale.y"},
        {"Color", "Image", "Image", "color.g"},
        {"Color", "RawImage", "RawImage", "color.g"},
        {"Color", "Text", "Text", "color.g"},
        {"Color", "Light", "Light", "color.g"},
        {"Color", "SpriteRenderer", "SpriteRenderer", "color.g"},
        {"Fade", "CanvasGroup", "CanvasGroup", "alpha"},
        {"FillAmount", "Image", "Image", "fillAmount"},
    };
    for (const auto& [animation, component, targetType, value] : cases) {
        Make(Format(R"({{"type": "Vessa.{0}"}}, )", component) +
             Tween(Format(R"("animationType": "{0}", "target": "#:Vessa.{1}", "targetType": "{2}",
                 "fromValueV3": [0, 0.2, 0], "endValueV3": [0, 0.8, 0], "fromValueFloat": 0.2, "endValueFloat": 0.8,
                 "fromValueColor": [0, 0.2, 0], "endValueColor": [0, 0.8, 0])",
                          animation, component, targetType)));
        // Read before each half second, that is at 0, 0.5, 1 and 1.5 s: the from value is there
        // before any frame has run, and the end value holds once it is reached.
        for (const double expected : {0.2, 0.5, 0.8, 0.8}) {
            EXPECT_NEAR(Lua(Format("return anim.target.{0}", value)).AsNumber(), expected, 1e-3)
                << animation << " " << component;
            RunFrames(2, 0.25f);
        }
    }
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(KinesaAnimationTest, BodiesAreMovedAndTurnedByTheirInferredType) {
    for (const char* body : {"Vessa.RigidBody", "Vessa.RigidBody2D"}) {
        // No targetType is given, so it has to be inferred from the body. The JSON also lacks
        // isValid, and the tweens are made by the CreateTween calls below.
        Make(Format(R"({{"type": "{0}", "enabled": false}}, {{"type": "UITween.KinesaAnimation", "target": "#:{0}",
            "endValueV3": [6, 0, 90], "endValueFloat": 90}})",
                    body));
        // The end vector is replaced before the turn, since its x of 6 would tilt the object as
        // well. endValueFloat is 90 too, so half way is 45 degrees whether a body turns by the
        // vector or by the number.
        Lua(R"(anim.animationType = V.UITween.KinesaAnimationType.Move anim:CreateTween()
               anim.animationType, anim.endValueV3 = V.UITween.KinesaAnimationType.Rotate, Vessa.Vector3(0, 0, 90) anim:CreateTween())");
        EXPECT_EQ(XAfter(2), 3) << body;
        EXPECT_NEAR(object->GetTransform().EulerAngles().z, 45, 0.01f) << body;
    }
    // A SpriteRenderer has a target type of its own, while a MeshRenderer falls under the general
    // one. A type with no match, such as Animator, raises an error.
    EXPECT_EQ(KinesaAnimation::TypeToDOTargetType(TypeOf<MeshRenderer>()), UITween::TargetType::Renderer);
    EXPECT_EQ(KinesaAnimation::TypeToDOTargetType(TypeOf<SpriteRenderer>()), UITween::TargetType::SpriteRenderer);
    EXPECT_NE(LuaError("V.UITween.KinesaAnimation.TypeToDOTargetType(Vessa.Animator)"), "");
}

TEST_F(KinesaAnimationTest, ShaderAnimationsShareARenderersBlockAndKeepTheirOwnParameters) {
    const std::string onRenderer = R"("target": "#:Vessa.MeshRenderer", "targetType": "Renderer", )";
    Make(R"({"type": "Vessa.MeshRenderer"}, )" +
         Tween(onRenderer + R"("animationType": "Shader", "fromValueColor": "#ff0000", "endValueColor": "#ff0000")") +
         "," +
         Tween(onRenderer +
               R"("animationType": "Shader", "ParamType": "Float", "ParamName": "_A", "endValueFloat": 4)") +
         "," +
         Tween(onRenderer +
               R"("animationType": "Shader", "ParamType": "Vector3", "ParamName": "_B", "endValueV3": [2, 4, 6])") +
         "," + Tween(onRenderer + R"("animationType": "Color", "endValueColor": "#000000")"));
    // This is the first of the four animations. Its from and end colours are equal, so no tween is
    // built, and enabling alone has to write the colour. Blue is put in its block so that red at
    // the end proves the second write.
    const auto still = object->GetComponent<KinesaAnimation>();
    EXPECT_FALSE(still->tween);
    still->materialPropertyBlock->SetColor("_TintColor", Color::blue);
    object->SetActive(false);
    object->SetActive(true);
    RunFrames(2, 0.25f);

    MaterialPropertyBlock block;
    object->GetComponent<Renderer>()->GetPropertyBlock(block);
    // All four values sit in the one block of the renderer, so no animation has wiped another's.
    // Half way, 0 to 4 gives 2, (0, 0, 0) to (2, 4, 6) gives (1, 2, 3), and gray lies between
    // white and black.
    EXPECT_EQ(block.GetColor("_TintColor"), Color::red);
    EXPECT_EQ(block.GetFloat("_A"), 2);
    EXPECT_EQ(block.GetVector("_B"), (Vector4{1, 2, 3, 0}));
    EXPECT_EQ(block.GetColor("_Color"), Color::gray);
}

TEST_F(KinesaAnimationTest, EnablingAndDisablingDoWhatTheBehavioursSay) {
    const struct {
        const char *onEnable, *onDisable;
        float whileOff, later;
    } cases[] = {{"Restart", "Pause", 3, 3}, {"Play", "Pause", 3, 4},   {"None", "Pause", 3, 3},
                 {"Play", "Rewind", 2, 3},   {"Restart", "Kill", 3, 3}, {"None", "None", 4, 4}};
    // Each row runs half a second enabled, half disabled and half enabled again. With Play and
    // Pause x goes 3, 3, 4; with Play and Rewind 3, 2, 3. With None and None the tween runs on
    // while the object is inactive, so x is 4 already.
    for (const auto& [onEnable, onDisable, whileOff, later] : cases) {
        Make(Slide(Format(R"("onEnableBehaviour": "{0}", "onDisableBehaviour": "{1}")", onEnable, onDisable)));
        EXPECT_EQ(XAfter(2), 3);
        object->SetActive(false);
        EXPECT_EQ(XAfter(2), whileOff) << onEnable << " " << onDisable;
        object->SetActive(true);
        EXPECT_EQ(XAfter(2), later) << onEnable << " " << onDisable;
    }
}

TEST_F(KinesaAnimationTest, ScriptsCommandItAndHearOnlyTheFlaggedEvents) {
    Make(Slide(
        R"("autoPlay": false, "onEnableBehaviour": "None", "groupId": 12, "hasOnStart": true, "hasOnComplete": true)"));
    // Listeners are added to all three events, but onPlay has no flag in the JSON and must stay
    // silent. `heard` starts with the tween's id, which is the groupId.
    Lua(R"(heard = anim.tween.id
           for _, name in ipairs({'onStart', 'onPlay', 'onComplete'}) do anim[name]:Add(function() heard = heard .. ' ' .. name end) end)");
    EXPECT_EQ(XAfter(2), 2);
    // Every command acts on the state that the one before it left, so the order matters. Half a
    // second of play is worth 1: DOPlay goes from 2 to 3, DOPause holds 3, DOPlayForward reaches
    // 4, DOPlayBackwards returns to 3.
    const std::pair<const char*, float> steps[] = {{"DOPlay", 3},          {"DOPause", 3},    {"DOPlayForward", 4},
                                                   {"DOPlayBackwards", 3}, {"DOComplete", 4}, {"DORewind", 2},
                                                   {"DORestart", 3},       {"DOKill", 3}};
    for (const auto& [command, x] : steps) {
        Lua(Format("anim:{0}()", command));
        EXPECT_EQ(XAfter(2), x) << command;
    }
    // x gets to its end in two of the steps and is restarted once, yet onStart and onComplete are
    // each heard a single time. DOKill also lets go of the tween.
    EXPECT_EQ(Lua("return anim.tween == nil and heard"), Value("12 onStart onComplete"));
}

TEST_F(KinesaAnimationTest, AMoveToAnotherRectangleIsBuiltAtTheStartAndFiledUnderItsObject) {
    const auto screen = Spawn(
        R"({"children": [
        {"name": "Coin", "components": [{"type": "Vessa.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0]}]},
        {"scale": [2, 2, 2], "children": [{"name": "Purse", "components": [{"type": "Vessa.RectTransform", "anchoredPosition": [30, 40]}]}]}],
        "components": [{"type": "Vessa.RectTransform"}, )" +
        Tween(
            R"("animationType": "Move", "targetIsSelf": false, "targetGO": "#Coin", "target": "#Coin", "useTargetAsV3": true,
                 "endValueTransform": "#Purse", "fromValueTransform": "#Coin")") +
        "]}");
    const auto animation = screen->GetComponent<KinesaAnimation>();
    // A move to another rectangle has no tween after the spawn; it is built in the first frame.
    EXPECT_FALSE(animation->tween);
    RunFrames(1);
    // The tween belongs to Coin, the targetGO, so pausing through the component on the screen does
    // not stop it. Coin still arrives at Purse, whose (30, 40) under a parent of scale 2 is (60,
    // 80) in the world.
    animation->DOPause();
    RunSeconds(1.1f);
    EXPECT_THAT(screen->GetTransform().Find("Coin")->Position(), IsAt(60, 80, 0));
}

TEST_F(KinesaAnimationTest, MistakesAreWarnedOfOrIgnored) {
    Make(R"({"type": "Vessa.Image"}, )" +
         Tween(R"("animationType": "Fade", "target": "#:Vessa.Image", "targetType": "Image")"));
    // A Fade aimed at an Image is dropped without a word: the list of messages below has no entry
    // for it.
    EXPECT_FALSE(object->GetComponent<KinesaAnimation>()->tween);
    // These three give one warning each, in this order: no target, targetIsSelf off without a
    // targetGO, and useTargetAsV3 without an endValueTransform. The list is exact, so a repeated
    // warning would fail too.
    Make(Tween(R"("animationType": "Scale")"));
    Make(Slide(R"("targetIsSelf": false)"));
    Make(Tween(R"("animationType": "Move", "target": "#", "useTargetAsV3": true, "fromValueTransform": "#")"));
    RunFrames(1);
    EXPECT_THAT(
        log.lines,
        ElementsAre("Panel(Clone) :: This KinesaAnimation's target is NULL: the tween will not be created.",
                    "Panel(Clone) :: This KinesaAnimation's target/GameObject is unset: the tween will not be created.",
                    "Panel :: This tween's TO target is NULL, a Vector3 of (0,0,0) will be used instead"));
    Make(Tween(R"("animationType": "Color", "target": "#", "targetType": "Light")"));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Light")));
}

TEST_F(KinesaAnimationTest, AGroupPlaysAsOneFromItsFromValuesAndCallsBackOnce) {
    // Group 7 has a slide that ends at 1 s, a scaling that ends at 1.5 s (a delay of 1 and a
    // duration of 0.5) and a Fade on a plain object. The last animation has no groupId and lands
    // in group 0.
    Make(R"({"type": "UITween.KinesaPlaying"}, )" + Slide(R"("groupId": 7)") + "," +
         Tween(R"("groupId": 7, "animationType": "Scale", "target": "#", "duration": 0.5, "delay": 1)") + "," +
         Tween(R"("groupId": 7, "animationType": "Fade", "target": "#")") + "," + Tween(R"("target": "#")"));
    // The second FindTweenerSetting must not double the groups. The longest duration is 1 because
    // delays are not counted. Group 3 does not exist, so its callback is never heard.
    Lua(R"(playing, done = object:GetComponent(V.UITween.KinesaPlaying), ''
           function Play(group, mark) playing:TweenPlay(group, function() done = done .. mark end) end
           playing:FindTweenerSetting() playing:FindTweenerSetting()
           local groups = playing.TweenGroups
           assert(#groups == 2 and groups[1].GroupID == 0 and #groups[2].TweenAnimations == 3)
           assert(groups[2]:GetTweenGroupMaxDuration() == 1)
           Play(3, 'unknown') Play(7, 'first'))");
    EXPECT_EQ(XAfter(2), 3);
    // Playing a running group again puts x back to 2 at once and drops the callback of the first
    // play.
    Lua("Play(7, 'second')");
    EXPECT_EQ(XAfter(0), 2);
    // At 1.25 s the slide is over but the scaling is not, so nothing is called back yet; one more
    // quarter completes the group.
    EXPECT_EQ(XAfter(5), 4);
    EXPECT_EQ(Lua("return done"), Value(""));
    XAfter(1);
    Lua("Play(7, 'killed')");
    EXPECT_EQ(XAfter(2), 3);
    // A killed group stops where it is, at 3, and its callback is lost: `done` keeps the mark of
    // the second play.
    Lua("playing:TweenKill(7)");
    EXPECT_EQ(XAfter(8), 3);
    EXPECT_EQ(Lua("return done"), Value("second"));

    Lua("playing:TweenPlay(7)");
    object->SetActive(false);
    EXPECT_EQ(XAfter(2), 2) << "disabling the screen pauses the members";

    object->SetActive(true);
    Lua("Play(7, 'destroyed')");
    // The Lua callback outlives the object, so two more seconds are run to see that it is not
    // called.
    DestroyImmediate(object);
    RunSeconds(2);
    EXPECT_EQ(Lua("return done"), Value("second")) << "a screen that is gone is not called back";
}

TEST_F(KinesaAnimationTest, RectDoMoveXIsSteadyAndLeavesYAlone) {
    const Ref<RectTransform> rect = RectTransform::Create("Drawer");
    SetGlobal("rect", rect);
    Lua("V.RectTransformExtend.RectDoMoveX(rect, 100, 1)");
    // Set after the tween has started: y must keep the 7, while x is overwritten with a quarter of
    // 100.
    rect->SetAnchoredPosition({0, 7});
    RunFrames(1, 0.25f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{25, 7}));
}

TEST_F(KinesaAnimationTest, ADissolveEatsAGraphicAwayInPatches) {
    constexpr int kSize = 96;
    Screen::SetDisplaySize(kSize, kSize);
    AddFlatCamera();
    Spawn(
        R"({"components": [{"type": "Vessa.Canvas"}], "children": [{"components": [
        {"type": "Vessa.Image", "color": "#0000ff", "material": {"shader": "@builtin/Dissolve"}}, )" +
        Tween(
            R"("animationType": "Dissolve", "target": "#:Vessa.Image", "targetType": "Image", "endValueFloat": 1, "delay": 0.1)") +
        "]}]}");
    // The share of pixels that are still exactly blue; a pixel that is only tinted counts as gone.
    const auto shareLeft = [] {
        const Picture picture = Shoot();
        int left = 0;
        for (int i = 0; i < kSize * kSize; ++i)
            left += picture.Pixel(i % kSize, i / kSize) == Color32::From(Color::blue);
        return static_cast<float>(left) / (kSize * kSize);
    };
    EXPECT_EQ(shareLeft(), 1);
    // With the delay of 0.1 the dissolve is 0.45 done. The patches need not cover that exact area,
    // hence the wide tolerance. One second later, at 1.55, it is past its end at 1.1.
    RunSeconds(0.55f);
    EXPECT_NEAR(shareLeft(), 0.5f, 0.25f);
    RunSeconds(1);
    EXPECT_EQ(shareLeft(), 0);
}

}  // namespace
