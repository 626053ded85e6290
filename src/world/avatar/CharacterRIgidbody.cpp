/*
 * Moves the avatar in the late frame step: while isMove is set, Push adds a force, and otherwise
 * the velocity is set to zero, so the avatar stops at once instead of sliding on. Without a rigid
 * body the gestures are dropped.
 */
#include "world/avatar/CharacterRIgidbody.h"

#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Type.h"

namespace {

/// Along each axis.
constexpr Vector3 kTopSpeed{5, 5, 5};

}  // namespace

void CharacterRIgidbody::OnStart() {
    anim = GetComponentInChildren<Animator>();
    if (!m_rigidbody) m_rigidbody = GetComponent<RigidBody>();
    AvatarControl::OnStart();
}

void CharacterRIgidbody::OnMoveStart() {
    AvatarControl::OnMoveStart();
    if (m_rigidbody) m_rigidbody->SetVelocity({});
}

void CharacterRIgidbody::OnLateFrame() {
    if (!m_rigidbody) return DropGestures();
    if (isMove) {
        Push();
    } else {
        m_rigidbody->SetVelocity({});
    }
    HandleGestures();
}

void CharacterRIgidbody::Push() {
    const Vector3 direction = StickDirection().Normalized();
    // A zero direction has no heading to look along, so the avatar keeps its last one.
    if (direction != Vector3::zero) GetTransform().SetLocalRotation(Quaternion::LookRotation(direction));
    m_rigidbody->AddForce(direction * (playerSpeed * Time::Delta()));
    // The limit holds for each axis by itself: a diagonal push can reach (5, 0, 5), a speed of
    // about 7.
    m_rigidbody->SetVelocity(Min(Max(m_rigidbody->Velocity(), -kTopSpeed), kTopSpeed));
}

void CharacterRIgidbody::Describe(Type<CharacterRIgidbody>& type) {
    type.Field("m_rigidbody", &CharacterRIgidbody::m_rigidbody, Stored)
        .Field("playerSpeed", &CharacterRIgidbody::playerSpeed, Stored)
        // Scripts call this on either kind of avatar; this kind ignores it.
        .Method("SetJump", [](CharacterRIgidbody&, std::string_view) {});
}
