#pragma once

#include "world/avatar/AvatarControl.h"

namespace Vessa {
class RigidBody;
}

/// Steers an avatar that is a rigid body, by pushing it. It neither jumps nor drives. Templates depend on the spelling.
class CharacterRIgidbody : public AvatarControl {
public:
    /// The one on its own object, unless it is set.
    Ref<RigidBody> m_rigidbody;
    /// Force per second.
    float playerSpeed = 500;

    static void Describe(Type<CharacterRIgidbody>& type);

private:
    void OnStart() override;
    void OnLateFrame() override;
    void OnMoveStart() override;
    void Push();
};
