/*
 * Plays touches into a small scene and checks how the third-person camera, the tappable objects,
 * the bubble buttons and picture capture respond. The fixture builds controls, avatar, camera and
 * free-look rig, then starts the shared CameraManager; tests that need the camera to follow the
 * avatar call Follow first. Effects are read from the rig's axes and orbits, from the script calls
 * taken with TakeCalls, from the requests sent to the host, and from the log. Input is handled as
 * frames run, so a touch has to be followed by a frame before its result is checked.
 */
#include "engine/frame/Clock.h"
#include "engine/gestures/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/window/Screen.h"
#include "world/Venue.h"
#include "world/camera/BubbleBtnCtrl.h"
#include "world/camera/CameraController_Third.h"
#include "world/camera/CameraManager.h"

namespace {

class CameraTest : public VenueTest {
protected:
    CameraTest() {
        SetGlobal("controller", controller);
        SetGlobal("avatar", avatar);
        CameraManager::Instance().Startup();
        RunFrames(1);
    }

    void Follow() {
        // The controller gets pad, stick and target from the script side, as object transforms
        // looked up by name. The two frames let the camera move before callers read it.
        Lua(R"(controller:SetTouChPad(Vessa.SceneObject.Find('touchPad').transform)
            controller:SetJoyStick(Vessa.SceneObject.Find('Stick').transform)
            controller:SetFollowTarget(avatar.transform))");
        RunFrames(2);
    }

    /// Half a second of it.
    static void Drag(Vector2 from, Vector2 perFrame, int finger) {
        Input::PressTouch(from, finger);
        // The first frame sees the finger at `from`, and the extra frame at the end handles the
        // last move. From {300, 500} at {30, -10} a frame the finger ends at {1200, 200}. It stays
        // down, so the caller has to release it.
        for (int frame = 1; frame <= 30; ++frame) {
            RunFrames(1);
            Input::MoveTouch(from + perFrame * static_cast<float>(frame), finger);
        }
        RunFrames(1);
    }

    /// Straight ahead of the camera.
    static Ref<SceneObject> AddTappable(std::string_view json) {
        // The collider is what a tap's ray can hit; the JSON passed in supplies tag, layer and
        // behaviour.
        auto object = Spawn(json);
        object->GetTransform().SetPosition({0, 1, 5});
        object->AddComponent<BoxCollider>();
        return object;
    }

    Ref<SceneObject> controls = AddControls();
    Ref<SceneObject> avatar =
        Spawn(R"({"name": "Avatar", "children": [{"name": "HeadPos", "position": [0, 1.5, 0]}]})");
    Ref<SceneObject> eye = Spawn(R"({"tag": "MainCamera", "components": [
        {"type": "Vessa.Camera"}, {"type": "Vessa.CameraBrain"}, {"type": "CameraController_Third"}]})");
    // Taken from `eye`, so it must be declared after it. All these members exist before the
    // constructor body runs Startup.
    Ref<CameraController_Third> controller = eye->GetComponent<CameraController_Third>();
    Ref<FreeLookCamera> rig = Spawn(R"({"position": [0, 1, 0]})")->AddComponent<FreeLookCamera>();
};

TEST_F(CameraTest, StartsBehindTheAvatarAtItsStylesHeadingOrQuitsWithoutAFreeLookRig) {
    for (const auto& [style, heading] :
         {std::pair{1, 90.0f}, {6, 150}, {7, 210}, {9, 30}, {10, 270}, {11, 330}, {13, 270}}) {
        Session().SetStyleNo(style);
        // The style is read when the target is set, so following again after a style change is
        // enough to turn the camera.
        Follow();
        EXPECT_NEAR(eye->GetTransform().EulerAngles().y, heading, 0.01f) << style;
    }
    const Ref<Camera> camera = CameraManager::Instance().Main();
    EXPECT_THAT(camera->WorldToScreenPoint({0, 1.5f, 0}).XY(), IsNear(kMiddle, 0.5f));
    EXPECT_NEAR(PositionOf(camera).Flat().Magnitude(), 3, 0.1f);
    EXPECT_EQ(camera->farClipPlane, 5000);

    Lua("controller:ResetCameraPosAndRotation(10, false, 1)");
    RunFrames(1);
    // The last style leaves a heading of 270 degrees, which looks along negative x, so the camera
    // stands on the positive x side of the avatar at the origin.
    EXPECT_THAT(PositionOf(camera), IsAt(2, rig->topOrbit.height, 0));

    EXPECT_THAT(hostRequests, IsEmpty());
    // With a plain virtual camera on the rig's object, following asks the host to quit; the check
    // above shows that nothing had been asked before.
    rig->Owner().AddComponent<VirtualCamera>();
    Follow();
    EXPECT_THAT(hostRequests, ElementsAre("u2n_quit"));
}

TEST_F(CameraTest, ThePadTurnsOnlyItsDominantAxisAlsoWhileTheStickIsHeld) {
    Follow();
    Drag({300, 500}, {30, -10}, 0);
    // The horizontal 30 pixels a frame outweigh the vertical 10, so they become the x input while
    // the y axis keeps exactly 0.4.
    EXPECT_FLOAT_EQ(rig->xAxis.inputValue, 1.5f);
    RunSeconds(0.5f);
    // DeltaAngle compares across the 360 degree wrap, so values such as -180 and 180 count as
    // equal.
    EXPECT_NEAR(Math::DeltaAngle(rig->xAxis.value, 180), 0, 4) << "a finger at rest must not go on turning it";
    EXPECT_EQ(rig->yAxis.value, 0.4f);
    Input::ReleaseTouch();
    RunFrames(2);

    // The first finger holds the stick while a second one drags on the pad, now mostly upwards, so
    // y moves and x gets no input. The unchanged distance shows that these two fingers are not
    // taken for a pinch.
    Input::PressTouch(kStick);
    Drag({600, 200}, {5, 10}, 1);
    EXPECT_EQ(rig->xAxis.inputValue, 0);
    EXPECT_NEAR(rig->yAxis.value, 0.75f, 0.05f);
    EXPECT_EQ(controller->distance, 3);
}

TEST_F(CameraTest, APinchZoomsWithinItsLimitsAndEndsATurn) {
    Follow();
    Drag({300, 400}, {5, 0}, 0);
    // The first finger rests at x 450 while the second goes from 500 to 1100. The gap grows from
    // 50 to 650, which zooms in to the lower limit of 1.5 and clears the turn begun by the first
    // finger.
    Drag({500, 400}, {20, 0}, 1);
    EXPECT_EQ(controller->distance, 1.5f);
    EXPECT_EQ(rig->xAxis.inputValue, 0);

    // Brings the second finger back to x 470, 20 pixels from the first, which zooms out to the
    // upper limit of 6.
    for (int x = 1100; x > 460; x -= 10) {
        Input::MoveTouch({static_cast<float>(x), 400}, 1);
        RunFrames(1);
    }
    EXPECT_EQ(controller->distance, 6);
    // The middle orbit takes the distance itself, the top and bottom ones are 1 smaller.
    EXPECT_THAT((Vector3{rig->topOrbit.radius, rig->middleOrbit.radius, rig->bottomOrbit.radius}), IsAt(5, 6, 5));
    EXPECT_EQ(rig->yAxis.maxSpeed, 3);
}

TEST_F(CameraTest, ATapOnAnNpcShowsItsCardUnlessSomethingIsInTheWay) {
    const auto npc = AddTappable(R"({"tag": "NPC", "layer": "Player",
        "components": [{"type": "EntityInteractManager", "UserUuid": "ann"}]})");
    const auto tapped = [&](Vector2 position = kMiddle) {
        Tap(position);
        return TakeCalls();
    };
    // Without a RobotComponent the second argument is -1; with one it is the RobotConfigID.
    EXPECT_THAT(tapped(), ElementsAre("OnClickEntityShowUIIdentityView(ann, -1)"));
    SetGlobal("npc", npc);
    Lua("npc:AddComponent(V.RobotComponent).RobotConfigID = 12");
    EXPECT_THAT(tapped(), ElementsAre("OnClickEntityShowUIIdentityView(ann, 12)"));

    Session().IsDriverCar = true;
    EXPECT_THAT(tapped(), IsEmpty());
    Session().IsDriverCar = false;
    // The same NPC answers at a depth of 5 but not at 25.
    npc->GetTransform().SetPosition({0, 1, 25});
    EXPECT_THAT(tapped(), IsEmpty());
    // Puts the NPC on the ray through the UI button, so a tap there meets the button first. Once
    // the button is destroyed the same tap gets through, which proves that the button was the
    // obstacle.
    npc->GetTransform().SetPosition(CameraManager::Instance().Main()->ScreenPointToRay(kButton).GetPoint(5));
    EXPECT_THAT(tapped(kButton), IsEmpty());
    DestroyImmediate(SceneObject::Find("Button"));
    EXPECT_THAT(tapped(kButton), SizeIs(1));

    Input::PressTouch(kButton);
    RunFrames(1);
    // A shift of 3 pixels between press and release is already enough for this not to count as a
    // tap.
    Input::MoveTouch(kButton + Vector2{3, 0});
    Input::ReleaseTouch();
    RunFrames(2);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    npc->SetLayer(0);
    EXPECT_THAT(tapped(kButton + Vector2{3, 0}), IsEmpty());
}

TEST_F(CameraTest, InfoButtonsReachTheScriptsAndTheHostAndGesturesNameWhatWasTapped) {
    std::vector<Gesture> taps;
    Gestures::OnSimpleTap().Add([&](Gesture tap) { taps.push_back(tap); });
    const auto button = AddTappable(R"({"name": "Btn_ActivityInfo", "layer": "Bubble",
        "components": [{"type": "BubbleSensorsAnalytics"}]})");
    Tap(kMiddle);
    // The name decides the outcome: the same object sends 1 under its first name and 2 under this
    // one.
    button->SetName("Btn_GuideInfo");
    Tap(kMiddle);
    EXPECT_THAT(TakeCalls(), ElementsAre("ClickNpcStaffBtn(1)", "ClickNpcStaffBtn(2)"));
    EXPECT_THAT(hostRequests, ElementsAre(testing::ContainsRegex("[aA]ctivity"), testing::ContainsRegex("[gG]uide")));
    ASSERT_THAT(taps, SizeIs(1)) << "the second is a double tap";
    // The tap reports both the scene object and the pad lying over it, so the pad, unlike the
    // button in the test above, does not shield what is behind it.
    EXPECT_EQ(taps[0].pickedObject, button);
    EXPECT_EQ(taps[0].pickedUiElement->Name(), "touchPad");
}

TEST_F(CameraTest, ABubbleButtonReportsItsClickAndPosesThePhoto) {
    Clock::SetUnixMillisecondsSource([] { return 1700000000250; });
    const auto button = AddTappable(R"({"name": "BubbleBtn", "layer": "Bubble"})")->AddComponent<BubbleBtnCtrl>();
    button->BubbleBtnId = 8;
    Tap(kMiddle);
    EXPECT_THAT(TakeCalls(), ElementsAre("ClickBubbleBtn(8)"));
    // Button 8 is reported to the scripts but writes no button_id line, unlike button 4 below.
    EXPECT_THAT(log.lines, Not(Contains(HasSubstr("button_id"))));

    Follow();
    Lua("function GetSelfPlayerTrans() return avatar end");
    button->BubbleBtnId = 4;
    button->ClickBubble();
    RunFrames(2);
    // The clock's 1700000000250 milliseconds are written as seconds, 1700000000.25; the trailing &
    // makes sure that no digits follow.
    EXPECT_THAT(log.lines, Contains(AllOf(HasSubstr("button_id=100012"), HasSubstr("up_time=1700000000.25&"))));
    EXPECT_THAT(avatar->GetTransform().Position(), IsAt(-417.3388f, 176.0422f, 2281.73f));
    EXPECT_NEAR(button->GetTransform().EulerAngles().y, 168.98f, 0.1f);

    Screen::SetDisplaySize(64, 36);
    RunSeconds(0.4f);
    // The photo is not announced 0.4 seconds on but has been by 0.6, so it is taken after a delay
    // and not in the click itself.
    EXPECT_THAT(hostRequests, IsEmpty());
    RunSeconds(0.2f);
    EXPECT_THAT(hostRequests, ElementsAre(HasSubstr(R"(/1700000000250.jpg","activityUuid":"TakePhoto")")));

    // Scripts without the button's function hear of the failure, and the button does nothing more.
    Lua("setmetatable(_G, nil); V.GameLogic.EntityTriggerManager.Instance.m_LuaTriggerHitClickGetOn = nil");
    // Emptied so that the line and the request from the successful click cannot be mistaken for
    // new ones. The full second below is longer than the photo's delay.
    hostRequests.clear();
    log.lines.clear();
    EXPECT_THROW(button->ClickBubble(), Error);
    RunSeconds(1);
    EXPECT_THAT(log.lines, Not(Contains(HasSubstr("button_id"))));
    EXPECT_THAT(hostRequests, IsEmpty());
}

TEST_F(CameraTest, CapturesTheChosenCameraUnlessItIsOff) {
    const auto ui = SceneObject::Create("UICamera", controls->GetTransform())->AddComponent<Camera>();
    // Red marks the UI camera's pictures: 2 selects that camera, 1 the main one.
    ui->backgroundColor = {1, 0, 0};
    CameraManager& manager = CameraManager::Instance();
    const Ref<Texture2D> picture = manager.Capture(64, 32, 2);
    EXPECT_EQ(picture->Size(), (Vector2{64, 32}));
    EXPECT_EQ(picture->GetFormat(), TextureFormat::RGB24);
    EXPECT_EQ(picture->GetPixel(63, 31), ui->backgroundColor);
    // Capturing must not leave the camera drawing into a texture.
    EXPECT_FALSE(ui->targetTexture);

    EXPECT_NE(manager.Capture(8, 8, 1)->GetPixel(4, 7), ui->backgroundColor);
    manager.SetMainEnabled(false);
    // A disabled main camera yields no picture at all rather than an empty one.
    EXPECT_FALSE(manager.Capture(8, 8, 1));

    manager.BackEvent();
    RunFrames(1);
    EXPECT_FALSE(manager.UICamera());
}

}  // namespace
