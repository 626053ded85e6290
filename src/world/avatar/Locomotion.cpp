#include "world/avatar/Locomotion.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"

void AnimatedCharacter::SetAnimState(std::string_view clipName, int value) {
    if (anim) anim->SetInteger(clipName, value);
}

void AnimatedCharacter::FireTrigger(std::string_view name) {
    if (anim) anim->SetTrigger(name);
}

bool TimedJump::JumpOrFall(CharacterController& controller, Vector3 up) {
    if (!m_isjump && IsOnGround(controller)) return false;
    const bool rising = m_isjump && jumpTimeFlag < jumpTime;
    controller.Move(up * ((rising ? jumpSpeed : -gravity) * Time::Delta()));
    if (rising) jumpTimeFlag += Time::Delta();
    if (!m_isjump || !IsOnGround(controller)) return false;
    jumpTimeFlag = 0;
    m_isjump = false;
    return true;
}

bool IsOnGround(const CharacterController& controller) {
    return controller.Flags() == CollisionFlags::Below;
}
