/*
 * Brings a character to targetPos frame by frame while refreshPosition is set. A caller sets the
 * target and the flag, and may then call SetAITargetPosition to have the path agent do the moving;
 * otherwise Approach steps straight ahead through the character controller. Arrive ends both ways,
 * clearing the flag and the agent's destination.
 */
#include "world/walkers/NavmentEntity.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "world/walkers/DestinationSetter.h"
#include "world/walkers/Robots.h"

namespace {

/// From this distance or this difference in height on, a target is jumped to.
constexpr float kTeleportDistance = 10.2f;
constexpr float kTeleportHeight = 5;

constexpr std::pair<int, Gait> kGaits[] = {{NavmentEntity::kWalking, Gait::Walk},
                                           {NavmentEntity::kRunning, Gait::Run},
                                           {NavmentEntity::kFourthKind, Gait::Fourth},
                                           {NavmentEntity::kDriving, Gait::Special}};

bool IsFar(Vector3 ahead) {
    return ahead.Magnitude() >= kTeleportDistance || std::abs(ahead.y) >= kTeleportHeight;
}

}  // namespace

void NavmentEntity::OnCreate() {
    anim = GetComponent<PigRobotComponent>() ? GetComponentInChildren<Animator>() : GetComponent<Animator>();
    charController = GetComponent<CharacterController>();
    m_DestSetter = GetComponent<DestinationSetter>();
}

void NavmentEntity::SetAnimTrigger(std::string_view triggerName) {
    if (IsJumping()) return;
    FireTrigger(triggerName);
    StartJump();
}

void NavmentEntity::SetAITargetPosition() {
    // A far target is left to Approach, which jumps there unless the agent already heads for it. 6
    // units along x and 8 along z make 10, below 10.2, and go to the agent.
    if (!m_DestSetter || IsFar(targetPos - GetTransform().Position())) return;
    m_DestSetter->UpdateTargetPosition(targetPos, speed, {this, [this](int) { Arrive(); }});
}

void NavmentEntity::OnFrame() {
    if (refreshPosition) Approach();
    if (charController) JumpOrFall(*charController, GetTransform().Up());
}

void NavmentEntity::Approach() {
    Transform& transform = GetTransform();
    const Vector3 ahead = targetPos - transform.Position();
    // The negated test also ends the walk when the distance is not a number.
    if (!(ahead.Magnitude() > ignoreDis)) return Arrive();

    // A detour may lead further from the target than a walker would go straight.
    const bool followsPath = m_DestSetter && m_DestSetter->IsHeadingFor(targetPos);
    if (IsFar(ahead) && !followsPath) transform.SetPosition(targetPos);
    for (const auto& [role, gait] : kGaits) {
        if (role == roleState) SetGait(gait);
    }
    // Levelling comes after IsFar has seen the real height difference; LookAt then turns the
    // character without tilting it.
    targetPos.y = transform.Position().y;
    if (followsPath) return;

    // From here the character moves itself, so an agent still bound for another place is stopped
    // first.
    if (m_DestSetter) m_DestSetter->Stop();
    transform.LookAt(targetPos);
    if (charController) charController->Move(transform.Forward() * (Time::Delta() * speed));
}

void NavmentEntity::Arrive() {
    refreshPosition = false;
    SetGait(roleState == kDriving ? Gait::Special : Gait::Idle);
    if (m_DestSetter) m_DestSetter->Stop();
}
