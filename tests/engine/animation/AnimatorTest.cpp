/*
 * Drives the state-machine animator and the simpler clip player through whole frames of a quarter
 * second, and checks where they put a child object and which events they send. Each test spawns an
 * object from JSON with one moving child and a listening component, advances time and then reads
 * the child's x or the collected text. Clips last one second, so expected positions follow from
 * simple fractions of the clip.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "support/TestSupport.h"

namespace {

// Target for clip events and for a color track. Hear appends to one string, so both the order and
// the number of events show in it, while Vanish destroys the owner in the middle of an event call.
struct Ear : Component {
    std::string heard;
    Color color;

    static void Describe(Type<Ear>& type) {
        type.Named("Ear")
            .Field("color", &Ear::color, Stored)
            .Method(
                "Hear", [](Ear& ear, const std::string& text) { ear.heard += text; }, Message)
            .Method(
                "Vanish", [](Ear& ear) { DestroyImmediate(ear.Owner()); }, Message);
    }
};

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() { Register<Ear>(); }

    /// A one-second clip that moves the child "Arm" along x.
    static std::string Clip(std::string_view name, float from, float to, std::string_view more = "") {
        // Doubled braces come out as single ones. `more` lands after the tracks inside the clip
        // object, so it has to begin with a comma.
        return Format(R"({{"name": "{0}", "tracks": [{{"path": "Arm", "property": "position", "times": [0, 1],
                          "values": [{1}, 0, 0, {2}, 0, 0]}}]{3}}})",
                      name, from, to, more);
    }
    void Make(const std::string& component) {
        object = Spawn(R"({"children": [{"name": "Arm", "position": [-1, 0, 0]}], "components": [{"type": "Ear"}, )" +
                       component + "]}");
        animator = object->GetComponent<Animator>();
        SetGlobal("animator", animator);
    }
    // `layers` may hold several layer objects separated by commas; all of them share the
    // parameters gait and dash.
    void MakeAnimator(const std::string& layers) {
        Make(
            R"({"type": "Vessa.Animator", "controller": {"parameters": [["gait", "Integer"], ["dash", "Trigger"]], "layers": [)" +
            layers + "]}}");
    }
    // The child rests at -1, a value outside the range of every clip here, so -1 means that
    // nothing is moving it.
    float X() const { return object->GetTransform().GetChild(0).LocalPosition().x; }
    // Reading also empties the string, so each check sees only the events since the previous one.
    std::string Heard() const { return std::exchange(object->GetComponent<Ear>()->heard, {}); }
    // A quarter has an exact binary form, so times add up without rounding and positions can be
    // compared with EXPECT_EQ.
    static void Quarters(int count) { RunFrames(count, 0.25f); }

    Ref<SceneObject> object;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, ParametersCrossFadeBetweenStatesAndATriggerIsUsedOnce) {
    MakeAnimator(R"({"fromAnyState": [{"to": "dash", "when": [["dash"]]}], "states": [
        {"name": "idle", "transitions": [{"to": "walk", "when": [["gait", "Greater", 0]], "duration": 0.5}]},
        {"name": "walk", "tag": "move", "clip": )" +
                 Clip("walk", 3, 3, R"(, "loop": true)") + R"(},
        {"name": "dash", "speed": 2, "transitions": [{"to": "idle"}], "clip": )" +
                 Clip("dash", 10, 20) + "}]}");
    Lua("animator:SetInteger('gait', 1)");
    Quarters(2);
    // The first frame starts the transition and the second brings the 0.5 s fade to half: from
    // rest at -1 towards 3 gives 1. Until the fade ends, the current state is still idle.
    EXPECT_EQ(X(), 1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("idle"));
    Quarters(5);
    EXPECT_EQ(X(), 3);
    // Walk has run for one quarter during the first check and five since, 1.5 s in all;
    // normalizedTime keeps counting across loops instead of wrapping to 0.5.
    EXPECT_EQ(Lua("local s = animator:GetCurrentStateInfo() return s:IsName('Base Layer.walk') and s.loop and "
                  "s.normalizedTime"),
              Value(1.5));

    // Setting gait back to 0 keeps idle from leaving for walk again once dash is over.
    Lua("animator:SetInteger('gait', 0) animator:SetTrigger('dash')");
    Quarters(2);
    // One frame enters dash, the next advances it by 0.25 s at speed 2, which is half the way from
    // 10 to 20. The unconditional transition to idle has not fired yet at this point.
    EXPECT_EQ(X(), 15);
    Quarters(3);
    // A trigger that stayed set would pull idle straight back into dash through fromAnyState.
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("idle"));
    EXPECT_EQ(X(), -1) << "a value that no clip moves goes back to rest";
}

TEST_F(AnimatorTest, EventsComeOnceInEachPassAndInOrderWhateverTheStep) {
    // Listed out of time order on purpose, with events on both the first and the last instant of
    // the clip.
    const std::string events = R"(, "events": [[1, "Hear", "c"], [0, "Hear", "a"], [0.5, "Hear", "b"]])";
    MakeAnimator(R"({"states": [{"name": "once", "clip": )" + Clip("once", 0, 1, events) + R"(},
        {"name": "back", "speed": -1, "clip": )" +
                 Clip("back", 0, 1, events) + R"(},
        {"name": "loop", "clip": )" +
                 Clip("loop", 0, 1, R"(, "loop": true, "events": [[0.5, "Hear", "b"], [0, "Hear", "a"]])") + "}]}");
    Quarters(9);
    EXPECT_EQ(Heard(), "abc");
    animator->Play("once");
    Quarters(1);
    EXPECT_EQ(Heard(), "") << "a state that is playing plays on";
    animator->Play("back");
    Quarters(9);
    EXPECT_EQ(Heard(), "cba");
    EXPECT_EQ(X(), 0);
    animator->Play("loop");
    Quarters(7);
    EXPECT_EQ(Heard(), "abab");
    // One step of two seconds covers two whole passes and must still send every event of each.
    animator->Update(2);
    EXPECT_EQ(Heard(), "abab");
    // Taken literally, 1e30 seconds would mean about as many passes of the loop, so the events
    // sent for one step have to be bounded.
    for (const float step : {1e30f, INFINITY, NAN}) animator->Update(step);
    EXPECT_LE(Heard().size(), 10u);
}

TEST_F(AnimatorTest, AnEventMayDestroyTheObjectThatIsBeingAnimated) {
    // Both events fall within the first quarter second, so the second is due just after the first
    // has destroyed its receiver.
    MakeAnimator(R"({"states": [{"name": "s", "clip": {"events": [[0.1, "Vanish"], [0.2, "Hear", "late"]]}}]})");
    Quarters(2);
    EXPECT_FALSE(object);
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(AnimatorTest, ALayerOverridesByItsWeightAndTracksReachMembersAndWholeTurns) {
    MakeAnimator(R"({"states": [{"name": "a", "clip": )" + Clip("a", 4, 4) + R"(}]},
        {"weight": 0.25, "states": [{"name": "b", "clip": )" +
                 Clip("b", 8, 8) + R"(}]},
        {"states": [{"name": "c", "clip": {"tracks": [
            {"component": "Ear", "property": "color", "times": [0, 1], "values": [0, 0, 0, 1, 1, 0, 0, 1]},
            {"property": "rotation", "times": [0, 1], "values": [0, 0, 0, 0, 360, 0]},
            {"path": "Arm", "property": "active", "interpolation": "Step", "times": [0, 1], "values": [0, 1]},
            {"path": "Tail", "property": "scale", "times": [0], "values": [1, 1, 1]}]}}]})");
    Quarters(3);
    // The second layer moves the result a quarter of the way from 4 to 8. The third has no track
    // for this position and leaves it alone.
    EXPECT_EQ(X(), 5);
    EXPECT_EQ(object->GetComponent<Ear>()->color, (Color{0.75f, 0, 0}));
    // At 0.75 s the turn stands at 270 degrees about y, which points forward along -x. Blending
    // only the end orientations would show no turn, since 0 and 360 degrees are the same.
    EXPECT_THAT(object->GetTransform().Forward(), IsAt(-1, 0, 0));
    // A Step track holds its 0 until the next key at 1 s. The track for the absent "Tail" is
    // passed over without a log line.
    EXPECT_FALSE(object->GetTransform().GetChild(0).Owner().IsActiveSelf());
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(AnimatorTest, DisablingPausesAndDeactivatingStartsOver) {
    MakeAnimator(R"({"states": [{"name": "s", "clip": )" + Clip("s", 0, 4) + "}]}");
    Quarters(1);
    animator->SetEnabled(false);
    Quarters(2);
    animator->SetEnabled(true);
    Quarters(1);
    // Only the two enabled frames count: 0.5 s of a clip from 0 to 4.
    EXPECT_EQ(X(), 2);
    object->SetActive(false);
    object->SetActive(true);
    // A zero step applies the pose without advancing time, so x shows the restarted clip's first
    // value.
    animator->Update(0);
    EXPECT_EQ(X(), 0);
}

TEST_F(AnimatorTest, MistakesInContentAndScriptsAreReportedAndHarmless) {
    EXPECT_THAT(
        ErrorOf([&] {
            // Three values cannot be shared out evenly between two times.
            Make(R"({"type": "Vessa.Animation", "clip": {"tracks": [{"times": [0, 1], "values": [1, 2, 3]}]}})");
        }),
        HasSubstr("needs ascending times"));
    MakeAnimator(
        R"({"states": []}, {"states": [{"name": "s", "transitions": [{"to": "nowhere"}, {"to": "s", "when": [["ghost"]]}]}]})");
    Lua("animator:Play('none') animator:SetTrigger('none') animator:Play('s', 7) animator:GetCurrentStateInfo(-3) "
        "animator:IsInTransition(9)");
    Quarters(5);
    // Counted after five frames, so a message repeated on every frame would change the total.
    EXPECT_THAT(log.lines, SizeIs(5));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(AnimatorTest, TheClipPlayerHoldsTheLastPoseAndFadesToAnotherClip) {
    Make(R"({"type": "Vessa.Animation", "clips": [)" + Clip("open", 0, 4, R"(, "events": [[1, "Hear", "end"]])") +
         ", " + Clip("hover", 8, 8, R"(, "loop": true)") + "]}");
    const Ref<Animation> player = object->GetComponent<Animation>();
    player->GetState("open")->speed = 2;
    Quarters(1);
    // The first clip starts without a Play call; at speed 2 one frame reaches its middle.
    EXPECT_EQ(X(), 2);
    Quarters(3);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(Heard(), "end");
    EXPECT_FALSE(player->IsPlaying());

    EXPECT_FALSE(player->Play("missing"));
    player->Play("hover");
    Quarters(6);
    player->CrossFade("open", 0.5f);
    Quarters(1);
    // Halfway through the fade, hover's 8 and open's 2 average to 5; open has started over and
    // kept its speed of 2.
    EXPECT_EQ(X(), 5);
    Quarters(1);
    EXPECT_FALSE(player->IsPlaying("hover"));
}

}  // namespace
