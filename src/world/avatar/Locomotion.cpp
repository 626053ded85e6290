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
    // A jump that has risen for its whole time falls, also when that time is up exactly: it must not hang in the air.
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
