/*
 * Runs coroutines over simulated frames and notes in `marks` which step ran in which frame, as
 * "name@frame ". Tests compare the whole text, so the order, the frame and any extra or absent
 * step all count.
 */
#include "engine/base/ScopeExit.h"
#include "support/TestSupport.h"

namespace {

class SequenceTest : public EngineTest {
protected:
    void Mark(std::string_view name) { marks += Format("{0}@{1} ", name, Time::FrameCount()); }

    // The parameters are taken by value because they must live on in the coroutine after the
    // caller's arguments are gone.
    Sequence After(Wait wait, std::string name) {
        co_await wait;
        Mark(name);
    }

    Ref<SceneObject> object = SceneObject::Create();
    Ref<Component> runner = object->AddComponent<Component>();
    std::string marks;
};

TEST_F(SequenceTest, EachWaitEndsAtItsPointOfTheFrame) {
    Time::SetScale(0.5f);
    runner->StartSequence(After(EndOfFrame(), "end"));
    runner->StartSequence(After(NextFrame(), "next"));
    runner->StartSequence(After(NextFixedStep(), "fixed"));
    runner->StartSequence(After(Seconds(0.3f), "scaled"));
    runner->StartSequence(After(UnscaledSeconds(0.3f), "unscaled"));
    RunFrames(10, 0.1f);
    // At half speed a frame of 0.1 seconds adds 0.05, so 0.3 scaled seconds take 6 frames and
    // unscaled ones take 3. "end" was started first but comes last in frame 1.
    EXPECT_EQ(marks, "fixed@1 next@1 end@1 unscaled@3 scaled@6 ");
}

TEST_F(SequenceTest, TheObjectThatItRunsInOutlastsTheStepThatDropsIt) {
    Ref<Shared> owner = New<Shared>();
    const Weak<Shared> watched = owner;
    const auto drop = [&]() -> Sequence {
        // This drops the test's only strong reference from within the running step. "held" shows
        // that the run keeps its owner until the step is over, after which it does not resume.
        owner = nullptr;
        Mark(watched.HasExpired() ? "freed" : "held");
        co_await After(NextFrame(), "never");
    };
    New<SequenceRun>(drop(), owner.Get())->Start();
    RunFrames(2);
    EXPECT_EQ(marks, "held@0 ");
}

TEST_F(SequenceTest, NestingCostsNoFrameAndPassesExceptionsUp) {
    const auto fail = []() -> Sequence {
        co_await NextFrame();
        throw Error("broken step");
    };
    const auto chain = [&]() -> Sequence {
        co_await After(NextFrame(), "inner");
        // Waits that are already met must take no frame, and so many of them must not deepen the
        // stack.
        for (int i = 0; i < 100000; ++i) co_await Until([] { return true; });
        Mark("outer");
        co_await Until([] { return Time::FrameCount() == 3; });
        Mark("until");
        // The exception passes from the inner sequence through this one, ends the run and is
        // logged once.
        co_await fail();
        Mark("never");
    };
    const Ref<SequenceRun> run = runner->StartSequence(chain());
    RunFrames(6);
    EXPECT_EQ(marks, "inner@1 outer@1 until@3 ");
    EXPECT_THAT(log.errors, ElementsAre("broken step"));
    EXPECT_TRUE(run->IsDone());
}

TEST_F(SequenceTest, StopsWithItsObjectAndUnwindsButOutlastsDisabling) {
    const auto loop = [&](std::function<void()> step) -> Sequence {
        // The loop never returns, so this runs only when the stopped coroutine is destroyed.
        const ScopeExit unwound([&] { Mark("unwound"); });
        while (true) {
            co_await NextFrame();
            step();
            Mark("step");
        }
    };
    runner->StartSequence(loop([] {}));
    // Unlike the sequence, the timer still fires in frame 3, with the component disabled and the
    // object inactive.
    runner->RunAfter(3 * kFrame, [&] { Mark("timer"); });
    runner->SetEnabled(false);
    RunFrames(1);
    object->SetActive(false);
    EXPECT_FALSE(runner->StartSequence(loop([] {})));
    RunFrames(2);
    object->SetActive(true);
    // The step destroys the object it runs in. It still finishes and marks "step" before it
    // unwinds.
    runner->StartSequence(loop([&] { DestroyImmediate(object); }));
    runner->RunRepeating(0.1f, 0.1f, [&] { Mark("never"); });
    RunFrames(20);
    EXPECT_EQ(marks, "step@1 unwound@1 timer@3 step@4 unwound@4 ");
}

}  // namespace
