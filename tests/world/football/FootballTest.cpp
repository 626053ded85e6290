/*
 * Covers the football activity in two halves: a shot at goal that counts as a vote, and a match
 * board that shows teams and votes. Both go through the shared manager that scripts know as `cup`,
 * which SetWorldCupInfo fills. The shot needs its steps in order: a bubble button places the ball,
 * a tap on the target asks for confirmation, and the confirmed ball must reach the goal before the
 * vote is sent. Physics and camera need simulated seconds between these steps.
 */
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/rig/FreeLookCamera.h"
#include "engine/text/Text3D.h"
#include "support/TestServer.h"
#include "world/Stands.h"
#include "world/Venue.h"
#include "world/boards/AdvertisingBoardManager.h"
#include "world/camera/BubbleBtnCtrl.h"
#include "world/camera/CameraController_Third.h"
#include "world/camera/CameraManager.h"
#include "world/football/FootBall.h"
#include "world/football/WorldCupManager.h"
#include "world/football/WorldCupTeam.h"

namespace {

class FootballTest : public VenueTest {
protected:
    FootballTest() {
        Application::SetSetting("objectStorage", server.Url());
        AddSoundController();
        // Just 100007 counts as running, so the tests pass that ID when they set up a match.
        Lua("function IsActivityRunning(id) return id == 100007 end; cup = V.WorldCupManager.Instacne");
    }

    TestServer server;
};

TEST_F(FootballTest, AConfirmedShotRollsIntoTheGoalAndIsReportedAsAVote) {
    // The message box stub keeps its third argument as `confirm` without calling it, so the test
    // decides when the user agrees.
    Lua("cup:SetWorldCupInfo(100007, 0, 1, 7, 0, 0); function ShowMegBoxCallBack(_, _, ok) confirm = ok end");
    // Seen from the origin the goal at (-5, 2.9) lies about 60 degrees left of straight ahead,
    // which fits the target's angle of -60. The ball starts elsewhere, at (9, 1, 9), and has to be
    // placed before it can be shot.
    const auto pitch = Spawn(R"({"children": [
        {"name": "football", "tag": "SoccerBall", "position": [9, 1, 9], "components": [
            {"type": "Vessa.SphereCollider", "radius": 0.1}, {"type": "Vessa.RigidBody"}, {"type": "FootBall"}]},
        {"name": "Goal", "position": [-5, 0.5, 2.9], "components": [
            {"type": "Vessa.BoxCollider", "isTrigger": true}, {"type": "bordersController", "ball": "#football"}]},
        {"name": "Target", "tag": "ShootBall", "layer": "Bubble", "components": [
            {"type": "Vessa.BoxCollider", "isTrigger": true}, {"type": "ShootBall", "angle": -60, "teamNun": 2}]},
        {"name": "BubbleBtn", "components": [{"type": "BubbleBtnCtrl", "BubbleBtnId": 6}]},
        {"name": "Avatar", "position": [3, 0, 0], "children": [{"name": "HeadPos"}]},
        {"name": "Rig", "components": [{"type": "Vessa.FreeLookCamera"}]},
        {"name": "Eye", "tag": "MainCamera", "components": [
            {"type": "Vessa.Camera"}, {"type": "Vessa.CameraBrain"}, {"type": "CameraController_Third"}]}]})");
    const auto ball = pitch->GetComponentInChildren<FootBall>();
    const auto camera = pitch->GetComponentInChildren<CameraController_Third>();
    CameraManager::Instance().Startup();
    RunFrames(1);
    camera->SetFollowTarget(pitch->GetTransform().Find("Avatar"));
    const auto tapTarget = [&] {
        // The wait comes first because the target is placed 2 units in front of wherever the
        // camera is then; if the camera moved afterwards, the tap in the middle would miss.
        RunSeconds(1);
        pitch->GetTransform().Find("Target")->SetPosition(camera->GetTransform().TransformPoint({0, 0, 2}));
        Tap(kMiddle);
    };
    tapTarget();
    // rawget bypasses the metatable on _G, so a global that was never set reads as nil.
    EXPECT_EQ(Lua("return rawget(_G, 'confirm')"), Value()) << "the ball is not placed yet";

    pitch->GetComponentInChildren<BubbleBtnCtrl>()->ClickBubble();
    EXPECT_THAT(TakeCalls(), ElementsAre("ClickBubbleBtn(6)", "ShowMegBox(250024, 700025, 250023, 250022)"));
    EXPECT_EQ(camera->RigcamFreeLook()->lookAt, &ball->GetTransform());
    tapTarget();
    Lua("confirm()");
    // The ball is locked as soon as the user confirms, before it has arrived, so a second shot
    // cannot start meanwhile.
    EXPECT_FALSE(ball->isCanShoot);
    RunSeconds(3);
    // The target's teamNun is 2, and the vote names 7, the second of the two teams 1 and 7 given
    // to SetWorldCupInfo.
    EXPECT_THAT(TakeCalls(), ElementsAre("SetWorldCupSelectTeam(100007, 7)"));
    EXPECT_LT(ball->GetComponent<RigidBody>()->Velocity().Magnitude(), 0.2f);
    EXPECT_EQ(camera->RigcamFreeLook()->lookAt->Name(), "HeadPos");

    // With a vote already recorded, the same button no longer readies the ball.
    Lua("cup.RoleVoteChampion = 7");
    pitch->GetComponentInChildren<BubbleBtnCtrl>()->ClickBubble();
    EXPECT_FALSE(ball->isCanShoot);

    const auto button = pitch->GetComponentInChildren<BubbleBtnCtrl>();
    ball->GetTransform().SetPosition({20, 0.1f, 20});
    button->BubbleBtnId = 7;
    button->ClickBubble();
    RunSeconds(0.2f);
    // Flat leaves out the vertical part, so a ball that merely falls would not pass.
    EXPECT_GT(ball->GetComponent<RigidBody>()->Velocity().Flat().Magnitude(), 1) << "this button kicks without asking";
}

TEST_F(FootballTest, TheMatchBoardAsksSixTimesAndShowsWhatTheScriptsAnswer) {
    server.Serve("/webresource/Textures/Flag/Morocco.png", PictureFile(7));
    // Objects are shared on purpose: `a` and `b` are both flag and selection mark, and one text
    // takes both names. Hiding a selection mark therefore hides that flag too.
    const auto board = Spawn(R"({"components": [{"type": "WorldCupTeam", "worldActivityObj": "#all",
            "TeamAFlag": "#a", "TeamBFlag": "#b", "TeamNameAText": "#name", "TeamNameBText": "#name",
            "TeamAAvoteCntText": "#votesA", "TeamBAvoteCntText": "#votesB", "TeamASelect": "#a", "TeamBSelect": "#b"}],
        "children": [{"name": "all"}, {"name": "name", "components": [{"type": "Vessa.Text3D"}]},
            {"name": "a", "components": [{"type": "Vessa.MeshRenderer"}]}, {"name": "b", "components": [{"type": "Vessa.MeshRenderer"}]},
            {"name": "votesA", "components": [{"type": "Vessa.Text3D"}]}, {"name": "votesB", "components": [{"type": "Vessa.Text3D"}]}]})")
                           ->GetComponent<WorldCupTeam>();
    RunSeconds(60, 0.25f);
    // A full minute passes without an answer, and the requests still stop at six.
    EXPECT_EQ(TakeCalls(), Texts(6, "SendGetWorldCupInfo(0)"));

    // The user's choice 7 is also team B, so B's mark is shown and A's is hidden. A's 10 votes
    // appear as they are, while B's 20 appear as 585575, which is 585555 more.
    Lua("cup:SetWorldCupInfo(100007, 7, 2, 7, 10, 20)");
    EXPECT_EQ(board->TeamAAvoteCntText->GetText(), "10");
    EXPECT_EQ(board->TeamBAvoteCntText->GetText(), "585575");
    EXPECT_TRUE(!board->TeamASelect->IsActiveSelf() && board->TeamBSelect->IsActiveSelf());
    EXPECT_TRUE(RunUntilShown(*board->TeamBFlag, 7));
    EXPECT_THAT(LuaError("cup:SetWorldCupInfo(1, 0, 9, 0, 0, 0)"), HasSubstr("out of range"));
    // The end of an activity arrives through the advertising manager, and the ID that hides this
    // board is 100005, not the 100007 used for the match.
    AdvertisingBoardManager::Instance().EndActivityInvoke(100005);
    EXPECT_FALSE(board->worldActivityObj->IsActiveSelf());
}

}  // namespace
