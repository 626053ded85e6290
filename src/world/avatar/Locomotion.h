#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Animator;
class CharacterController;
}  // namespace Vessa

// What the avatar and the walking NPCs have in common.

/// The values of the animator parameter "idle2run".
enum class Gait { Idle, Walk, Run, Special, Fourth };

/// A character with an animator. Without one these calls do nothing.
class AnimatedCharacter : public Component {
public:
    void SetAnimState(std::string_view clipName, int value);

protected:
    void SetGait(Gait gait) { SetAnimState("idle2run", static_cast<int>(gait)); }
    void FireTrigger(std::string_view name);

    Ref<Animator> anim;
};

/// A jump that rises for a set time and then falls, both at a steady speed; and the same fall off any edge.
class TimedJump {
public:
    float jumpSpeed = 2;
    /// The speed of falling.
    float gravity = 2;
    /// Seconds that a jump rises, and that this one has risen.
    float jumpTime = 0.5f;
    float jumpTimeFlag = 0;

protected:
    bool IsJumping() const { return m_isjump; }
    void StartJump() { m_isjump = true; }
    /// One time step. True when a jump has landed.
    bool JumpOrFall(CharacterController& controller, Vector3 up);

private:
    bool m_isjump = false;
};

/// The controller's last move met the ground and nothing else.
bool IsOnGround(const CharacterController& controller);
