#pragma once

#include "world/avatar/Locomotion.h"

class DestinationSetter;

/// Walks a character to one target at a time: straight, or along the path of its agent after `SetAITargetPosition`.
/// A target that is far away, or on another level, is jumped to.
class NavmentEntity : public AnimatedCharacter, public TimedJump {
public:
    /// Values of `roleState`.
    static constexpr int kWalking = 1, kRunning = 2, kFourthKind = 3, kDriving = 5;

    Vector3 targetPos;
    /// True while it is on its way.
    bool refreshPosition = false;
    int roleState = 0;
    /// Units per second.
    float speed = 1.6f;
    /// A target this near is reached.
    float ignoreDis = 0.5f;

    /// Every trigger is a jump's. It is ignored during a jump.
    void SetAnimTrigger(std::string_view triggerName);
    /// The next frame counts as its arrival.
    void SetEntityStop() { targetPos = GetTransform().Position(); }
    void SetAITargetPosition();

    static void Describe(Type<NavmentEntity>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Approach();
    void Arrive();

    Ref<CharacterController> charController;
    Ref<DestinationSetter> m_DestSetter;
};
