/*
 * Steps tweens through quarter-second frames and compares the object's position, rotation or scale
 * with worked-out values. Callbacks append letters to one string in the fixture, so a single
 * comparison shows both which of them ran and in what order. Nothing advances until frames run, so
 * a test sets up its tween, steps time, then looks.
 */
#include "engine/tween/Tweens.h"
#include "support/TestSupport.h"

namespace {

class TweenTest : public EngineTest {
protected:
    /// From x 0 to 8 in a second, steadily.
    Tween& Slide() { return Tweens::Move(object->GetTransform(), {8, 0, 0}, 1).SetEase(Ease::Linear); }
    float X() const { return object->GetTransform().Position().x; }
    // A quarter is exact in binary, so sums of these steps carry no rounding and positions can be
    // compared with EXPECT_EQ.
    static void Quarters(int count) { RunFrames(count, 0.25f); }
    Action Note(const std::string& text) {
        return [this, text] { notes += text; };
    }

    const Ref<SceneObject> object = SceneObject::Create();
    std::string notes;
};

TEST_F(TweenTest, ItStartsFromWhereTheValueIsAfterTheDelayAndEndsOnce) {
    const Ref<Tween> tween =
        Slide().SetDelay(0.5f).OnStart(Note("s")).OnPlay(Note("p")).OnUpdate(Note("u")).OnComplete(Note("c"));
    Quarters(1);
    EXPECT_EQ(notes, "");
    // Moved during the delay: the start is read at 0.5 s, so at 1 s the tween is halfway from 4 to
    // 8, at 6.
    object->GetTransform().SetPosition({4, 0, 0});
    Quarters(3);
    EXPECT_EQ(X(), 6);
    Quarters(5);
    EXPECT_EQ(X(), 8);
    EXPECT_EQ(notes, "spuuuuuc");
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, EachLoopTypeAndEaseTakesItsOwnWay) {
    // Five quarters end 0.25 into the second pass. Linear covers 2 by then, so Yoyo reads 8 - 2
    // and Incremental 8 + 2; OutQuad gives 8 * (1 - 0.75 * 0.75) = 3.5.
    const struct {
        LoopType type;
        Ease ease;
        float inSecondPass, atEnd;
    } cases[] = {{LoopType::Restart, Ease::Linear, 2, 8},       {LoopType::Yoyo, Ease::Linear, 6, 0},
                 {LoopType::Incremental, Ease::Linear, 10, 16}, {LoopType::Restart, Ease::OutQuad, 3.5f, 8},
                 {LoopType::Restart, Ease::InCubic, 0.125f, 8}, {LoopType::Restart, Ease::OutCubic, 4.625f, 8}};
    for (const auto& [type, ease, inSecondPass, atEnd] : cases) {
        object->GetTransform().SetPosition({});
        Slide().SetLoops(2, type).SetEase(ease);
        Quarters(5);
        EXPECT_EQ(X(), inSecondPass);
        Quarters(4);
        EXPECT_EQ(X(), atEnd);
    }
}

TEST_F(TweenTest, CommandsReachATweenThatOutlivesItsEnd) {
    // With auto kill on, the tween would be gone after its end and the later commands would find
    // nothing.
    const Ref<Tween> tween = Slide().SetTarget(*object).SetAutoKill(false).OnComplete(Note("c"));
    const auto command = [&](void (Tween::*what)(), int quarters) {
        Tweens::ForTarget(*object, what);
        Quarters(quarters);
        return X();
    };
    Quarters(1);
    EXPECT_EQ(command(&Tween::Pause, 2), 2);
    EXPECT_EQ(command(&Tween::Complete, 1), 8);
    EXPECT_EQ(notes, "");
    EXPECT_EQ(command(&Tween::Play, 1), 8);
    EXPECT_EQ(command(&Tween::PlayBackwards, 1), 6);
    EXPECT_EQ(command(&Tween::PlayForward, 1), 8);
    EXPECT_EQ(notes, "c");
    EXPECT_EQ(command(&Tween::Rewind, 1), 0);
    EXPECT_EQ(command(&Tween::Restart, 2), 4);
    EXPECT_EQ(command(&Tween::Kill, 2), 4);
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, NothingRunsOnceTheOwnerIsGone) {
    const Ref<Tween> paused = Slide().OnUpdate(Note("u"));
    paused->Pause();
    // The owner goes in the middle of this tween's own update, so its completion must not follow.
    Slide().OnUpdate([&] { DestroyImmediate(object); }).OnComplete(Note("c"));
    Quarters(1);
    paused->Complete();
    Quarters(5);
    EXPECT_EQ(notes, "");
    EXPECT_FALSE(paused);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(TweenTest, DegenerateTimesAndValuesEnd) {
    // Endless loops of no length could go on forever, so such a tween has to stop at its end value
    // and complete once.
    for (const float duration : {0.0f, -1.0f, NAN}) {
        object->GetTransform().SetPosition({});
        Tweens::Move(object->GetTransform(), {8, 0, 0}, duration).SetLoops(Tween::kForever).OnComplete(Note("c"));
        Quarters(1);
        EXPECT_EQ(X(), 8);
    }
    EXPECT_EQ(notes, "ccc");
    Tweens::Move(object->GetTransform(), {NAN, 0, 0}, 1);
    Quarters(3);
    EXPECT_THAT(log.errors, SizeIs(1));
}

TEST_F(TweenTest, OnlyAnIndependentTweenMovesInAPausedGameAndTurnsGoTheShortWay) {
    Time::SetScale(0);
    Slide();
    Tweens::Rotate(object->GetTransform(), {0, 300, 0}, 1).SetEase(Ease::Linear).SetIndependent(true);
    Quarters(2);
    EXPECT_EQ(X(), 0);
    // The short way from 0 to 300 is 60 degrees back; half of that is -30, read as 330.
    EXPECT_NEAR(object->GetTransform().EulerAngles().y, 330, 0.01f);
}

TEST_F(TweenTest, ASequenceWaitsForItsLastMemberAndTakesThemAlongWhenKilled) {
    Tween& late = Slide().SetDelay(0.5f).OnComplete(Note("m"));
    late.Pause();
    // The member's delay counts from its place in the sequence: it moves from 0.25 + 0.5 = 0.75 s,
    // is halfway at 1.25 s and ends at 1.75 s, despite its earlier Pause.
    Tweens::NewSequence()
        .Insert(0.25f, late)
        .Insert(0, Tweens::Scale(object->GetTransform(), {}, 0))
        .OnComplete(Note("s"));
    Quarters(5);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3::zero);
    Quarters(2);
    EXPECT_EQ(notes, "ms");

    const Ref<Tween> member = Slide();
    Tweens::NewSequence().Insert(0, *member).Kill();
    EXPECT_FALSE(member);
}

}  // namespace
