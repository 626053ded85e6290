/*
 * Handles three taps of the football game and keeps no state of its own: each tap finds the ball
 * by name again. `PlaceBall` resets the ball, turns the camera to it and sets `isCanShoot`.
 * `AimAt` then stores the team in `WorldCupManager` and hands the scripts a question with the kick
 * as its callback. Only that callback clears `isCanShoot` here, so a question that goes
 * unconfirmed leaves the ball ready for another target.
 */
#include "world/football/FootballTaps.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/rig/FreeLookCamera.h"
#include "localization/LocalizationManager.h"
#include "world/camera/CameraController_Third.h"
#include "world/football/FootBall.h"
#include "world/football/WorldCupManager.h"

namespace FootballTaps {
namespace {

using GameLogic::EntityTriggerManager;

// String-table ids.
constexpr int kTitleText = 250024, kOkText = 250023, kCancelText = 250022;
constexpr int kHowToPlayText = 700025, kConfirmVoteText = 700026;

constexpr std::string_view kBallName = "football";

// The body is kinematic while it is moved, and has its gravity back before it becomes dynamic
// again. Position and angles are local: the spot lies 0.1 above the origin of the ball's parent.
void PutOnSpot(SceneObject& ball) {
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetKinematic(true);
    body.useGravity = false;
    ball.GetTransform().SetLocalPosition({0, 0.1f, 0});
    ball.GetTransform().SetLocalEulerAngles({0, -90, 0});
    body.useGravity = true;
    body.SetKinematic(false);
}

// Without a camera controller nothing happens. Without a free-look rig only the aim and the two
// axes are skipped; the distance is still set and the avatar still hidden.
void LookAtBall(SceneObject& ball) {
    constexpr float kDistance = 4;
    constexpr float kHorizontalAxis = -102, kVerticalAxis = 0.25f;
    const Ref<CameraController_Third> camera = CameraController_Third::OnMainCamera();
    if (!camera) return;
    camera->distance = kDistance;
    if (const Ref<FreeLookCamera> rig = camera->RigcamFreeLook()) {
        rig->lookAt = ball.GetTransform();
        rig->xAxis.value = kHorizontalAxis;
        rig->yAxis.value = kVerticalAxis;
    }
    camera->ShowOrHideCharacterRoot(false);
}

}  // namespace

void PlaceBall() {
    // Asked before anything is touched, so a tap after the vote moves neither ball nor camera.
    if (!WorldCupManager::Instacne().MayPlay()) return;
    const Ref<SceneObject> ball = SceneObject::Find(kBallName);
    if (!ball) return;
    PutOnSpot(*ball);
    LookAtBall(*ball);
    if (const auto game = ball->GetComponent<FootBall>()) game->isCanShoot = true;
    EntityTriggerManager::Instance().m_LuaShowMessgeBox.CallOrFail(kTitleText, kHowToPlayText, kOkText, kCancelText);
}

void KickStraight() {
    const Ref<SceneObject> ball = SceneObject::Find(kBallName);
    // This path asks neither `MayPlay` nor `isCanShoot`, and leaves the latter as it is.
    if (const auto game = ball ? ball->GetComponent<FootBall>() : nullptr) game->StartMove(0);
}

void AimAt(const SceneObject& target) {
    const Ref<SceneObject> ball = SceneObject::Find(kBallName);
    if (!ball) return;
    WorldCupManager& cup = WorldCupManager::Instacne();
    const auto shot = target.GetComponent<ShootBall>();
    // Stored before the check of `isCanShoot`, so the tap counts as a choice even while no shot is
    // possible. A `teamNun` other than 1 or 2 yields no team, and the earlier choice stays.
    if (shot) cup.selectTeamId = cup.TeamOnSide(shot->teamNun).value_or(cup.selectTeamId);

    const auto game = ball->GetComponent<FootBall>();
    if (!game || !game->isCanShoot) return;
    auto& texts = Common::Language::LocalizationManager::Instance();
    // The inner lookup turns the team's name id into text, which the outer one takes as the
    // argument of the question.
    const std::string question = texts.GetString(kConfirmVoteText, texts.GetString(At(cup.TeamName, cup.selectTeamId)));
    // The angle is read now, so the kick does not need the target any more when the user confirms.
    // A target without `ShootBall` gives 0, which keeps the ball's heading.
    const Action kick(game.Get(), [game, angle = shot ? shot->angle : 0] {
        game->StartMove(angle);
        game->isCanShoot = false;
    });
    EntityTriggerManager::Instance().m_LuaShowMegBoxCallBack.CallOrFail(kTitleText, question, kick, nullptr, kOkText,
                                                                        kCancelText);
}

}  // namespace FootballTaps
