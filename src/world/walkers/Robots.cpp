/*
 * Keeps robots strolling by counting frames and looking at the walker once per idleTicks. A walker
 * that has arrived gets NextTarget, one still on its way for too many checks gets FallbackTarget,
 * and both go through HeadFor, which writes the target into NavmentEntity. Derived classes supply
 * the targets and must call Begin from OnStart, since Begin looks up the walker. The pig also has
 * a cycle of being caught and reborn, driven by a tween.
 */
#include "world/walkers/Robots.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "world/walkers/NavmentEntity.h"
#include "world/zones/TriggerInstance.h"

namespace {

constexpr int kShortStepExhibit = 3;
/// Up to this many frames are added to the interval, so that robots do not move in unison.
constexpr int kIntervalSpread = 120;
constexpr int kChecksPerCycle = 1000;
/// A cycle of frames must fit an int.
constexpr int kMaxIdleTicks = 1'000'000;

constexpr float kPigZoneRadius = 0.2f;
constexpr float kPigZoneHeight = 1;
constexpr float kPigArrival = 0.3f;
constexpr float kShrinkSeconds = 0.5f;

}  // namespace

void Stroller::SetIdleTicks(int frames) {
    // At least 1, because OnFrame takes a remainder by this number.
    idleTicks = std::clamp(frames, 1, kMaxIdleTicks);
}

void Stroller::SetAnimTrigger(std::string_view) {
    if (navEntity) navEntity->SetEntityStop();
}

void Stroller::Begin(Vector3 firstTarget) {
    navEntity = GetComponent<NavmentEntity>();
    idleTicks += Random::Range(0, kIntervalSpread);
    HeadFor(firstTarget);
}

void Stroller::HeadFor(Vector3 target) {
    targetPos = target;
    if (!navEntity) return;
    navEntity->refreshPosition = true;
    navEntity->targetPos = target;
    navEntity->roleState = Random::Range(-1.0f, 1.0f) > 0 ? NavmentEntity::kRunning : NavmentEntity::kWalking;
    navEntity->SetAITargetPosition();
}

Vector3 Stroller::RandomDirection() {
    return Vector3{Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)}.Normalized();
}

float Stroller::RandomStride() const {
    return static_cast<float>(exhibitType == kShortStepExhibit ? Random::Range(1, 3) : Random::Range(3, 5));
}

void Stroller::OnFrame() {
    // With 240 frames and 20 added, checks fall on frames 260, 520 and so on. At a patience of 1,
    // the second check in a row that finds the walker busy makes moveTimes 2 and brings the
    // fallback.
    if (++robotTick % idleTicks == 0 && navEntity) {
        moveTimes = navEntity->refreshPosition ? moveTimes + 1 : 0;
        if (moveTimes == 0) HeadFor(NextTarget());
    }
    if (moveTimes > patience_) {
        HeadFor(FallbackTarget());
        moveTimes = 0;
    }
    // The count restarts after 1000 intervals. At the largest interval, 1,000,000 + 120 frames,
    // that is about 1.0 billion.
    if (robotTick >= idleTicks * kChecksPerCycle) robotTick = 0;
}

void RobotComponent::OnStart() {
    const Vector3 direction = RandomDirection();
    Vector3 point = GetTransform().Position();
    // Strides add up: 2, 1 and 2 put the stops 2, 3 and 5 units from the start. After the last
    // stop the robot returns to the first.
    for (Vector3& stop : posList) stop = point += direction * RandomStride();
    Begin(posList.front());
}

Vector3 RobotComponent::NextTarget() {
    curPosIndex = (curPosIndex + 1) % posList.size();
    return posList[curPosIndex];
}

void PigRobotComponent::OnStart() {
    SceneObject& zone = GetTransform().GetChild(0).Owner();
    const auto collider = zone.AddComponent<CapsuleCollider>();
    collider->SetRadius(kPigZoneRadius);
    collider->SetHeight(kPigZoneHeight);
    collider->SetTrigger(true);
    zone.AddComponent<GameLogic::TriggerInstance>()->TriggerType = GameLogic::TriggerTypeConst::CatPigInteract;

    initScale = GetTransform().LocalScale();
    initPos = GetTransform().Position();
    const Vector3 direction = RandomDirection();
    Begin(initPos + direction * RandomStride());
    if (navEntity) navEntity->ignoreDis = kPigArrival;
}

Vector3 PigRobotComponent::NextTarget() {
    const Vector3 target = GetNextPos();
    // A blocked way yields the pig's own position; the next check then comes on the next frame
    // instead of a whole interval later.
    if (target == GetTransform().Position()) CheckAgainNextFrame();
    return target;
}

Vector3 PigRobotComponent::GetNextPos() const {
    const Ray way{GetTransform().Position(), RandomDirection()};
    const float stride = RandomStride();
    const bool blocked = Physics::Raycast(way, stride, Layers::MaskOf("Default") | Layers::MaskOf("Fence")).has_value();
    return blocked ? way.origin : way.GetPoint(stride);
}

void PigRobotComponent::DieAndInit() {
    // The zone is off while the pig shrinks, so that it is not caught twice.
    SetCatchable(false);
    Tweens::Scale(GetTransform(), Vector3::zero, kShrinkSeconds).OnComplete({this, [this] { Rebirth(); }});
}

void PigRobotComponent::Rebirth() {
    SetCatchable(true);
    GetTransform().SetLocalScale(initScale);
    GetTransform().SetPosition(initPos);
    // The position is reset first, because GetNextPos measures from it.
    HeadFor(GetNextPos());
}

void PigRobotComponent::SetCatchable(bool catchable) {
    GetTransform().GetChild(0).GetComponent<CapsuleCollider>()->SetEnabled(catchable);
}
