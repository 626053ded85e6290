/*
 * Runs the ball of the World Cup shooting game, its aiming guide and its goal. StartMove turns the
 * ball, frees it of drag and sends it off at its set speed. When it enters the trigger of a
 * bordersController, that reports the chosen team to the scripts, plays the goal sound and calls
 * on the ball's script. The initializeBall sequence brakes the ball, waits, cheers and gives the
 * camera back to the avatar. Meanwhile guideLine swings around the ball, and each ShootBall takes
 * its team from WorldCupManager.
 */
#include "world/football/FootBall.h"

#include "core/callbacks/EntityTriggerManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Type.h"
#include "engine/rig/FreeLookCamera.h"
#include "world/camera/CameraController_Third.h"
#include "world/football/WorldCupManager.h"
#include "world/sound/SoundController.h"

namespace {

// In seconds, between braking the ball and the cheer.
constexpr float kCelebrationDelay = 1;

// Needs a controller whose rig is set up and whose avatar is known; only a missing controller is
// passed over.
void ReturnCameraToAvatar() {
    constexpr float kDistance = 3;
    constexpr float kHorizontalAxis = -87.31002f, kVerticalAxis = 0.4487498f;
    const Ref<CameraController_Third> camera = CameraController_Third::OnMainCamera();
    if (!camera) return;
    camera->ShowOrHideCharacterRoot(true);
    // Sets only the member. The orbits change when a later fixed step of the controller runs
    // ApplyDistance.
    camera->distance = kDistance;
    FreeLookCamera& rig = *camera->RigcamFreeLook();
    // Aims at the head again, as the rig's setup does; the follow target is not touched here.
    rig.lookAt = camera->playerPerson->Find("HeadPos");
    rig.xAxis.value = kHorizontalAxis;
    rig.yAxis.value = kVerticalAxis;
}

}  // namespace

void FootBall::ShowOrHideGuide(bool isShow) {
    if (guide) guide->SetActive(isShow);
}

void FootBall::ShowOrHideShootBtnObj(bool isShow) {
    if (shootBtnObj) shootBtnObj->SetActive(isShow);
}

void FootBall::StartMove(float angle) {
    // An angle of 0 means keeping the present heading, not turning to 0. The turn has to come
    // before the velocity, which is taken from the forward direction.
    if (angle != 0) GetTransform().SetLocalEulerAngles({0, angle, 0});
    RigidBody& body = *GetComponent<RigidBody>();
    // Takes off the drag that initializeBall puts on, which would otherwise slow the new shot.
    body.drag = 0;
    body.SetVelocity(GetTransform().Forward() * speedFront);
    SoundController::instance->PlaySound("kick1.wav");
}

// The drag goes on before the wait, so the ball slows down during that second; the cheer and the
// camera's return follow together.
Sequence FootBall::initializeBall() {
    GetComponent<RigidBody>()->drag = stopDrag;
    co_await Seconds(kCelebrationDelay);
    SoundController::instance->PlaySound("celebrateWithAirHorn.wav");
    ReturnCameraToAvatar();
}

void FootBall::Describe(Type<FootBall>& type) {
    // The names isCanShoot and canShoot lead to the same member, but only the first is stored with
    // the scene.
    type.Field("start", &FootBall::start, Stored)
        .Field("end", &FootBall::end, Stored)
        .Field("player", &FootBall::player, Stored)
        .Field("guide", &FootBall::guide, Stored)
        .Field("speedFront", &FootBall::speedFront, Stored)
        .Field("forceVertical", &FootBall::forceVertical, Stored)
        .Field("shootBtnObj", &FootBall::shootBtnObj, Stored)
        .Field("isCanShoot", &FootBall::isCanShoot, Stored)
        .Field("stopDrag", &FootBall::stopDrag, Stored)
        .Field("canShoot", &FootBall::isCanShoot)
        .Method("ShowOrHideGuide", &FootBall::ShowOrHideGuide, Script | Message)
        .Method("ShowOrHideShootBtnObj", &FootBall::ShowOrHideShootBtnObj, Script | Message);
}

void ShootBall::OnStart() {
    // The team stored in the scene stays when the manager has none for this side.
    teamId = WorldCupManager::Instacne().TeamOnSide(teamNun).value_or(teamId);
}

void ShootBall::Describe(Type<ShootBall>& type) {
    type.Field("angle", &ShootBall::angle, Stored)
        .Field("teamNun", &ShootBall::teamNun, Stored)
        .Field("teamId", &ShootBall::teamId, Stored);
}

void bordersController::OnTriggerEnter(Collider& other) {
    // Other colliders may cross the border too; only the ball counts as a goal.
    if (!other.Owner().CompareTag("SoccerBall")) return;
    const WorldCupManager& cup = WorldCupManager::Instacne();
    GameLogic::EntityTriggerManager::Instance().m_LuaSetWorldCupSelectTeam.CallOrFail(cup.m_ActivityId,
                                                                                      cup.selectTeamId);
    SoundController::instance->PlaySound("goalInNet.wav");
    ballControll_Script->initializeBall2();
}

void bordersController::Describe(Type<bordersController>& type) {
    type.Field("ball", &bordersController::ball, Stored)
        .Field("borders", &bordersController::borders, Stored)
        .Field("hasEntered", &bordersController::hasEntered, Stored);
}

// Swings the guide to and fro. Passing one limit picks the turn that leads back, and between the
// limits rotY keeps its last value, so the guide carries on to the other side.
void guideLine::OnFrame() {
    const float z = GetTransform().Rotation().z;
    if (z > zMax) {
        rotY = zminY;
    } else if (z < zmin) {
        rotY = zMaxY;
    }
    // The sign of rotY sets the direction around the vertical axis, and speed is the turn made in
    // one frame.
    GetTransform().RotateAround(ball->GetTransform().Position(), {0, rotY, 0}, speed);
}

void guideLine::Describe(Type<guideLine>& type) {
    type.Field("rotY", &guideLine::rotY, Stored)
        .Field("speed", &guideLine::speed, Stored)
        .Field("zmin", &guideLine::zmin, Stored)
        .Field("zMax", &guideLine::zMax, Stored)
        .Field("zminY", &guideLine::zminY, Stored)
        .Field("zMaxY", &guideLine::zMaxY, Stored)
        .Field("ball", &guideLine::ball, Stored);
}
