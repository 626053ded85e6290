/*
 * Drives the avatar with simulated touches and checks its position, its facing, its animator
 * parameters and the calls the scripts receive. The fixture builds controls, camera, body,
 * animator and a CharacterAnimation, and the last tests swap that component for another avatar. A
 * stick push turns into movement relative to the camera, while touches elsewhere reach the touch
 * pad and become gestures. Input takes effect as frames run, and reading triggers or noted calls
 * also clears them, so each check covers what happened since the one before.
 */
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/touch/TouchControls.h"
#include "support/TestServer.h"
#include "world/Stands.h"
#include "world/Venue.h"
#include "world/avatar/CharacterAnimation.h"
#include "world/avatar/CharacterRIgidbody.h"
#include "world/showroom/ShowPostion.h"

namespace {

using testing::AnyOf;

class AvatarTest : public VenueTest {
protected:
    // The fields below are initialized before this body runs, so the three frames start a complete
    // avatar.
    AvatarTest() { RunFrames(3); }

    // A deflection of 1 is 100 pixels, half the stick's width. No frame runs after the move, so
    // the caller must run some for it to count.
    static void PushStick(Vector2 deflection) {
        Input::PressTouch(kStick);
        RunFrames(1);
        Input::MoveTouch(kStick + deflection * 100);
    }
    static void ReleaseStick() {
        Input::ReleaseTouch();
        RunFrames(2);
    }

    // Declaration order matters here: the body must exist before the model is hung on it, and the
    // avatar is added once both are there.
    Ref<Joystick> stick = AddControls()->GetComponentInChildren<Joystick>();
    /// It looks along x.
    Ref<SceneObject> camera =
        Spawn(R"({"tag": "MainCamera", "rotation": [30, 90, 0], "components": [{"type": "Vessa.Camera"}]})");
    Ref<CharacterController> body = AddCharacter();
    Ref<Animator> animator = AddAnimator(*SceneObject::Create("Model", body->GetTransform()));
    Ref<CharacterAnimation> avatar = body->Owner().AddComponent<CharacterAnimation>();
};

TEST_F(AvatarTest, WalksRelativeToTheCameraBreaksIntoARunAndStopsAtAWall) {
    // The box is 1 wide around x = 8.5, so the wall's near face is at x = 8.
    AddBox({8.5f, 1, 0}, {1, 2, 10}, {}, 11);
    // Three times the full deflection still gives 5 units a second, the same rate at which the
    // half push below covers 2.5.
    PushStick({0, 3});
    RunSeconds(1);
    EXPECT_THAT(PositionOf(avatar), IsAt(5, kSkin, 0, 0.21f));
    EXPECT_THAT(avatar->GetTransform().Forward(), IsAt(1, 0, 0));
    EXPECT_EQ(GaitOf(*animator), 1);
    RunSeconds(1);
    EXPECT_EQ(GaitOf(*animator), 2);
    EXPECT_THAT(PositionOf(avatar), IsAt(8 - kBodyRadius - kSkin, kSkin, 0));
    EXPECT_TRUE(avatar->GetIsGround());

    // The camera looks along x, so pushing the stick to the right walks towards negative z, here
    // along the wall.
    Input::MoveTouch(kStick + Vector2{50, 0});
    RunSeconds(1);
    EXPECT_NEAR(PositionOf(avatar).z, -2.5f, 0.11f);
    // A centred stick that is still held has no direction, and the avatar keeps the facing it had.
    Input::MoveTouch(kStick);
    RunFrames(5);
    EXPECT_THAT(avatar->GetTransform().Forward(), IsAt(0, 0, -1));

    ReleaseStick();
    EXPECT_EQ(GaitOf(*animator), 0);
    EXPECT_EQ(stick->speed, 0.8f);
    // Going from walk to run adds no call; the scripts hear of the start and the stop.
    EXPECT_THAT(TakeCalls(), ElementsAre("SetPendantAnimState(1)", "SetPendantAnimState(0)"));

    PushStick({0, 1});
    RunFrames(3);
    ReleaseStick();
    EXPECT_THAT(TakeTriggers(*animator), IsEmpty()) << "a flick of the stick is no swipe";
}

TEST_F(AvatarTest, StopsWhenItsStickIsHiddenUnderTheFinger) {
    PushStick({0, 1});
    RunFrames(10);
    stick->Owner().SetActive(false);
    // Taken before another frame runs, so even one further step would show.
    const Vector3 stopped = PositionOf(avatar);
    RunFrames(10);
    EXPECT_EQ(PositionOf(avatar), stopped);
    EXPECT_EQ(GaitOf(*animator), 0);
}

TEST_F(AvatarTest, AJumpLandsOnceEvenWhenItsRiseTimeIsMetExactly) {
    SetGlobal("avatar", avatar);
    // The middle value ends the rise exactly on a fixed step, and zero leaves no rise at all; both
    // must still land and report once.
    for (const float riseTime : {0.5f, 2 * Time::FixedDelta(), 0.0f}) {
        SetGlobal("riseTime", riseTime);
        Lua("avatar:SetJumpHeight(riseTime); avatar:SetJump(true); avatar:SetJump(true); avatar:SetJump(false)");
        float peak = 0;
        for (int i = 0; i < 80; ++i) {
            RunFrames(1);
            peak = std::max(peak, PositionOf(avatar).y - kSkin);
        }
        // The rise is 2 units a second, so 0.5 seconds peak at about 1.
        EXPECT_NEAR(peak, 2 * riseTime, 0.045f);
        EXPECT_THAT(PositionOf(avatar), IsAt(0, kSkin, 0));
        EXPECT_THAT(TakeCalls(), ElementsAre("OnTriggerTrampolineJumpCallback(1)")) << riseTime;
    }
}

TEST_F(AvatarTest, ADrivenCarBouncesOffAnObstacleUntilItMeetsAnother) {
    AddBox({3.5f, 1, 0}, {1, 2, 40}, {}, 20);
    Session().IsDriverCar = true;
    // A failed ASSERT leaves this lambda only, not the test around it.
    const auto driveIntoWall = [&](Vector2 deflection) {
        PushStick(deflection);
        ASSERT_TRUE(RunUntil([&] { return PositionOf(avatar).x > 2.679f; }));
        RunFrames(2);
        ReleaseStick();
    };
    for (const float slant : {0.0f, 0.3f, 0.7f, 1.0f}) {
        avatar->GetTransform().SetPosition({0, kSkin, 0});
        driveIntoWall({slant, 1});
        RunSeconds(1);
        const Vector3 heading = Vector3{1, 0, -slant}.Normalized();
        // The point on the heading where x is 2.68. For a slant of 1 that is (2.68, 0, -2.68), and
        // a bounce of 1.93 along the mirrored heading ends near (1.32, 0, -4.05).
        const Vector3 impact = heading * (2.68f / heading.x);
        EXPECT_THAT(PositionOf(avatar), IsNear(impact + Reflect(heading, Vector3::left) * 1.93f, 0.15f)) << slant;
        EXPECT_NEAR(Angle(avatar->GetTransform().Forward(), heading), 32, 2);
        EXPECT_THAT(TakeCalls(), ElementsAre("OnTriggerHit(1)", "SetPendantAnimState(1)", "OnTriggerHit(2)",
                                             "SetPendantAnimState(0)"));
        EXPECT_EQ(GaitOf(*animator), 3);
    }

    Session().CurSceneId = 100010;
    // This box reaches to x = 1.5, while a full bounce from 2.68 would end at 0.75, so it cuts the
    // bounce short. The turn is then 15 degrees instead of 32.
    const auto behind = AddBox({1, 1, 0}, {1, 2, 40});
    for (const int layer : {0, 12, 11}) {
        behind->Owner().SetLayer(layer);
        avatar->GetTransform().SetPosition({2, kSkin, 0});
        driveIntoWall({0, 1});
        RunSeconds(0.6f);
        EXPECT_NEAR(Angle(avatar->GetTransform().Forward(), Vector3::right), 15, 2) << layer;
        EXPECT_EQ(GaitOf(*animator), 0);
    }
}

TEST_F(AvatarTest, OnlyTheFirstFrameInReachIsAskedForItsVideoAndOnlyInAVideoExhibition) {
    TestServer server;
    SceneObject::Create("NameObj", avatar->GetTransform());
    std::vector<Ref<ShowPostion>> stands;
    // The path requested from the server is the stand's x, which tells the stands apart. The stand
    // at 3.6 is out of reach, and the one at -2 is nearer but comes later in the list.
    for (const float x : {3.6f, 3.0f, -2.0f}) {
        const auto stand = stands.emplace_back(AddStand("stand", {x, 0, 0})->AddComponent<ShowPostion>());
        stand->TreasureData = New<TreasureData>();
        stand->TreasureData->id = ToText(x);
        stand->TreasureData->coverGifVideo = server.Url(Format("/{0}", x));
    }
    // The exhibition type is not yet set to 3, so a request made in this time would be one too
    // many in the list below.
    RunSeconds(2.5f);
    Session().SetExhibitionType(3);
    RunSeconds(4.5f);
    ASSERT_TRUE(RunUntil([&] { return server.Paths().size() >= 2; }, 0));
    EXPECT_THAT(server.Paths(), ElementsAre("/3", "/3"));

    stands[1]->TreasureData->coverGifVideo.clear();
    RunSeconds(2.5f);
    RunUntilSettled();
    EXPECT_THAT(server.Paths(), SizeIs(2)) << "a frame without a video does not pass the turn on";
}

TEST_F(AvatarTest, EachGesturePlaysItsAnimationOnceWhicheverFrameItFallsIn) {
    const auto played = [&] {
        RunSeconds(0.5f);
        return TakeTriggers(*animator);
    };
    const auto swipe = [&](int frames) {
        Input::PressTouch(kMiddle);
        RunFrames(1);
        Input::MoveTouch(kMiddle + Vector2{80, 0});
        RunFrames(frames);
        Input::ReleaseTouch();
    };
    // Starting a tap at each of the six phases puts the frame without a fixed step at a different
    // point of the gesture every time.
    for (int phase = 0; phase < 6; ++phase) {  // One frame in six has no fixed step.
        while (Time::FrameCount() % 6 != phase) RunFrames(1);
        Tap(kMiddle);
        EXPECT_THAT(played(), ElementsAre("attack03"));
    }
    Tap(kMiddle);
    Tap(kMiddle);
    // Two quick taps give one attack of their own, without the attack03 of a single tap.
    EXPECT_THAT(played(), ElementsAre(AnyOf("attack01", "attack02")));
    swipe(6);
    EXPECT_THAT(played(), ElementsAre("dash"));
    // The same distance held for 15 frames is too slow for a swipe, and it does not count as a tap
    // either.
    swipe(15);
    EXPECT_THAT(played(), IsEmpty());
    Input::PressTouch(kMiddle);
    RunSeconds(1.1f);
    Input::ReleaseTouch();
    EXPECT_THAT(played(), ElementsAre("skill"));
}

TEST_F(AvatarTest, ATemplateTunesEitherKindOfAvatar) {
    DestroyImmediate(avatar);
    const auto tuned = Spawn(R"({"components": [
        {"type": "CharacterAnimation", "len": 4, "rayRadius": 1, "hitTime": 5, "swipeOverTime": 1}]})");
    EXPECT_EQ(tuned->GetComponent<CharacterAnimation>()->swipeOverTime, 1);
    // Two avatars would both follow the controls, so this one goes before the next is spawned.
    DestroyImmediate(tuned);

    const auto rigid = Spawn(R"({"position": [9, 1, 9], "components": [{"type": "Vessa.RigidBody"},
        {"type": "CharacterRIgidbody", "walkToRunSpeedLimit": 0, "originalWalkSpeed": 2, "simpleTouchWaitTime": 1}]})");
    const auto model = AddAnimator(*rigid);
    RunFrames(2);
    PushStick({0, 1});
    RunFrames(3);
    // With a limit of 0 even the first steps count as running.
    EXPECT_EQ(GaitOf(*model), 2);
    ReleaseStick();
    EXPECT_EQ(stick->speed, 2);
    Tap(kMiddle);
    // The tap is held back for the tuned wait of 1 second: nothing has fired after 0.8 seconds,
    // and the attack has by 1.2.
    RunSeconds(0.8f);
    EXPECT_THAT(TakeTriggers(*model), IsEmpty());
    RunSeconds(0.4f);
    EXPECT_THAT(TakeTriggers(*model), ElementsAre("attack03"));
}

TEST_F(AvatarTest, TheRigidBodyAvatarIsPushedUpToItsTopSpeedAndStopsDead) {
    DestroyImmediate(avatar);
    const auto rigid = body->Owner().AddComponent<RigidBody>();
    rigid->freezeRotation = true;
    body->Owner().AddComponent<CharacterRIgidbody>();
    RunFrames(2);
    // Half a push still reaches the full 5 units a second, unlike the other avatar, whose speed
    // follows the deflection.
    PushStick({0, 0.5f});
    RunSeconds(2);
    EXPECT_THAT(rigid->Velocity(), IsAt(5, 0, 0, 0.3f));
    EXPECT_EQ(GaitOf(*animator), 2);
    ReleaseStick();
    const Vector3 stopped = PositionOf(rigid);
    RunSeconds(0.5f);
    EXPECT_THAT(PositionOf(rigid), IsNear(stopped, 0.01f));
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

}  // namespace
