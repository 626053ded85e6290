/*
 * Moves the user's avatar with a character controller, on foot or in a bumper car. The stick's
 * callbacks only set the gait, the gauge and the moving flag; the moving itself happens in the
 * fixed step, which looks for a video, walks, plays gestures and then jumps or falls. A hit while
 * driving can start a bounce, and until that ends the fixed step carries out the bounce in place
 * of all this. The scripts are told of starts, stops, bumps and landings.
 */
#include "world/avatar/CharacterAnimation.h"

#include <algorithm>

#include "bridge/session/PlayerManager.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Type.h"
#include "world/showroom/ShowPostion.h"

using GameLogic::EntityTriggerManager;

namespace {

/// A shorter deflection leaves the avatar facing as it does.
constexpr float kLeastDeflection = 0.0001f;
/// In this scene the car is ridden with the animations of running and standing.
constexpr int kRidingScene = 100010;

// What the scripts are told.
constexpr int kCarStarts = 1, kCarBumps = 2;
constexpr int kStanding = 0, kMoving = 1;
constexpr int kLanded = 1;

constexpr int kBouncyLayers = Layers::MaskOf(11) | Layers::MaskOf(20);
constexpr int kBounceEndingLayers = Layers::MaskOf(12) | Layers::MaskOf(14);
constexpr float kBounceArrival = 0.1f;
/// A bounce begins at its full length from the end, which rounding must not turn into too far.
constexpr float kBounceSlack = 0.01f;
/// With less in a step, a wall on some other layer holds the car, and it would spin there for good.
constexpr float kLeastBounceProgress = 1e-4f;

constexpr int kVideoExhibition = 3;

bool IsDriving() {
    return PlayerManager::Instance().IsDriverCar;
}

Gait DrivingGait(bool moving) {
    // Outside the riding scene the car has a single gait, whether it moves or stands.
    if (PlayerManager::Instance().CurSceneId != kRidingScene) return Gait::Special;
    return moving ? Gait::Run : Gait::Idle;
}

template <class T>
Ref<T> FindOnAvatar(const SceneObject& own, bool includeInactive) {
    // The avatar's own children come first, and the object tagged "Player" is only the fallback.
    // `includeInactive` applies to the first search alone.
    if (auto found = own.GetComponentInChildren<T>(includeInactive)) return found;
    const auto player = SceneObject::FindWithTag("Player");
    return player ? player->GetComponentInChildren<T>() : nullptr;
}

/// The stand of the first frame in reach.
Ref<ShowPostion> FindStand(Vector3 position, float reach) {
    // The layer narrows the query and the tag then selects among the results. The first match is
    // taken in the order returned, without comparing distances.
    const auto colliders = Physics::OverlapSphere(position, reach, Layers::MaskOf("drawNFT"));
    const auto frame =
        std::ranges::find_if(colliders, [](const auto& found) { return found->Owner().CompareTag("frame"); });
    return frame == colliders.end() ? nullptr : ShowPostion::OfFrame((*frame)->Owner());
}

}  // namespace

void CharacterAnimation::OnStart() {
    // Both parts are looked up before the base class subscribes to the stick, so they are in place
    // when the first callback comes.
    cc = FindOnAvatar<CharacterController>(Owner(), true);
    anim = FindOnAvatar<Animator>(Owner(), false);
    AvatarControl::OnStart();
}

void CharacterAnimation::SetJump(bool value) {
    // False changes nothing; in particular, it does not break off a jump.
    if (value) StartJump();
}

void CharacterAnimation::OnMoveStart() {
    if (IsDriving()) {
        // The base method would set the walking gait, so the driving branch sets its own and marks
        // the move itself.
        SetGait(DrivingGait(true));
        EntityTriggerManager::Instance().m_LuaTriggerHit.CallOrFail(kCarStarts);
        isMove = true;
    } else {
        AvatarControl::OnMoveStart();
    }
    EntityTriggerManager::Instance().m_LuaSetPendantAnimState.CallOrFail(kMoving);
}

void CharacterAnimation::onMove() {
    if (!IsDriving()) return AvatarControl::onMove();
    // Whether the avatar drives is asked anew in every frame of a move, so the gait follows when
    // it gets into the car with the stick held.
    SetGait(DrivingGait(true));
    GrowGauge();
}

void CharacterAnimation::OnMoveEnd() {
    if (IsDriving()) {
        SetGait(DrivingGait(false));
        isMove = false;
    } else {
        AvatarControl::OnMoveEnd();
    }
    EntityTriggerManager::Instance().m_LuaSetPendantAnimState.CallOrFail(kStanding);
}

void CharacterAnimation::OnFixedStep() {
    // Gestures made during a bounce are thrown away; kept, they would all play at once when it
    // ends.
    if (!cc || bounce_) DropGestures();
    if (!cc) return;
    // Returning here leaves out walking as well as the usual jump and fall, so the bounce has to
    // bring the car down itself.
    if (bounce_) return ContinueBounce();

    if (PlayerManager::Instance().GetExhibitionType() == kVideoExhibition) CheckVideoPlayer();
    if (isMove) Walk();
    HandleGestures();
    if (JumpOrFall(*cc, GetTransform().Up())) {
        EntityTriggerManager::Instance().m_LuaTriggerTrampolineJumpCallback.CallOrFail(kLanded);
    }
}

void CharacterAnimation::Walk() {
    const Vector3 direction = StickDirection();
    // A vector of almost no length has no usable direction to turn to, so this check must stay
    // ahead of the rotation.
    if (direction.Magnitude() <= kLeastDeflection) return;
    // No frame time enters here: `moveSpeed` is the distance per fixed step at full deflection, so
    // another step length would change the walking pace. Half a deflection moves half as far.
    cc->Move(direction * moveSpeed);
    GetTransform().SetLocalRotation(Quaternion::LookRotation(direction));
}

void CharacterAnimation::OnControllerHit(const ControllerHit& hit) {
    // As a mask, the layer can be tested against several layers with a single operation.
    const int layer = Layers::MaskOf(hit.collider->Owner().Layer());
    const bool bumps = (layer & kBouncyLayers) && cc && IsDriving();
    // The bouncy layers count only while driving. The first such hit starts a bounce, and another
    // during it ends it without starting a new one; a later hit may do so again. The ending layers
    // stop a bounce in any case.
    if (bumps && !bounce_) return StartBounce(hit.normal);
    if (bumps || (layer & kBounceEndingLayers)) bounce_.reset();
}

void CharacterAnimation::StartBounce(Vector3 normal) {
    // A car heading {0, 0, 1} into a wall with the normal {0, 0, -1} is sent straight back along
    // {0, 0, -1}. The end point lies `len` away in that direction.
    const Vector3 direction = Reflect(GetTransform().Forward(), normal).Flat();
    // Only the sign of the draw matters; it decides which way the car spins.
    const float spin = Random::Range(-10, 10) <= 0 ? -1 : 1;
    bounce_ = {direction, GetTransform().Position().Flat() + direction * len, spin};
    EntityTriggerManager::Instance().m_LuaTriggerHit.CallOrFail(kCarBumps);
}

void CharacterAnimation::ContinueBounce() {
    const Bounce bounce = *bounce_;  // A hit during the move may end it.
    const float remaining = Distance(GetTransform().Position().Flat(), bounce.end);
    // The new distance is stored for the next step, while the copy still holds the one from the
    // step before, which the next line needs.
    bounce_->distance = remaining;
    // Example: after 2.0, a distance of 1.9 is progress, but 1.99995 is not, as it exceeds 1.9999.
    // The negated form also treats a distance that is not a number as stuck, so the bounce cannot
    // go on for ever.
    const bool isStuck = !(remaining <= bounce.distance - kLeastBounceProgress);
    // A bounce ends on arrival, when the car is farther from the end than a bounce is long, or
    // when it no longer gets closer.
    if (remaining <= kBounceArrival || remaining > len + kBounceSlack || isStuck) {
        bounce_.reset();
    } else {
        // Unlike walking, this is scaled by the step's time, so `boundSpeed` is a distance per
        // second.
        cc->Move(bounce.direction * (Time::Delta() * boundSpeed));
        GetTransform().Rotate(Vector3::up, Time::Delta() * rotationSpeed * bounce.spin);
    }
    if (!cc->IsGrounded()) cc->SimpleMove(Vector3::down);
}

void CharacterAnimation::CheckVideoPlayer() {
    hitDeltaTimeTime += Time::Delta();
    // The overlap query runs only once per `hitTime`, not in each fixed step. Time beyond the
    // limit is dropped, so the interval can be slightly longer.
    if (hitDeltaTimeTime < hitTime) return;
    hitDeltaTimeTime = 0;
    const Ref<Transform> checkPoint = GetTransform().Find("NameObj");
    const Ref<ShowPostion> stand = checkPoint ? FindStand(checkPoint->Position(), rayRadius) : nullptr;
    // While the avatar stays within reach, this comes round at every interval, so `PlayVideo` is
    // called repeatedly for the same stand.
    if (stand && stand->TreasureData && !stand->TreasureData->coverGifVideo.empty()) stand->PlayVideo();
}

void CharacterAnimation::Describe(Type<CharacterAnimation>& type) {
    using Self = CharacterAnimation;
    // `moveSpeed` has two entries: the stored one under its own name, and `SetMoveSpeed`, which is
    // not stored. `m_jumpTime` likewise differs from its member `jumpTime`, so renaming a member
    // must leave these texts as they are.
    type.Field("moveSpeed", &Self::moveSpeed, Stored)
        .Field("len", &Self::len, Stored)
        .Field("rayRadius", &Self::rayRadius, Stored)
        .Field("hitTime", &Self::hitTime, Stored)
        .Field("SetMoveSpeed", &Self::moveSpeed)
        .Field("boundSpeed", &Self::boundSpeed, Stored | Script)
        .Field("rotationSpeed", &Self::rotationSpeed, Stored | Script)
        .Field("jumpSpeed", &Self::jumpSpeed, Stored | Script)
        .Field("gravity", &Self::gravity, Stored | Script)
        .Field("m_jumpTime", &Self::jumpTime, Stored | Script)
        .Field("jumpTimeFlag", &Self::jumpTimeFlag, Stored | Script)
        .Method("SetJump", &Self::SetJump)
        .Method("SetJumpHeight", &Self::SetJumpHeight)
        .Method("GetIsGround", &Self::GetIsGround)
        // Scripts call these two, which have no effect in the app.
        .Method("MoveToByAstar", [](Self&, Vector3) {})
        .Method("SetDebugRect", [](Self&, float, float, float, float, float, float, float, float, float, bool) {});
}
