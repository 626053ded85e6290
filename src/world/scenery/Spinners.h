#pragma once

#include "core/singleton/IEffectManager.h"

/// Turns by the same angle in every frame, whatever the frame rate: its speeds count seconds of fixed steps.
class RotateGameObject : public Component {
public:
    enum class RotateState { Free, Controllable };

    float rot_speed_x = 0, rot_speed_y = 0, rot_speed_z = 0;
    bool local = false;
    RotateState rotateState = RotateState::Free;
    /// Lets a `Controllable` one turn.
    bool IsRotate = false;

    static void Describe(Type<RotateGameObject>& type);

private:
    void OnFrame() override;
};

/// Turns about its own axes, in degrees a second.
class SelfRotate : public Component {
public:
    float x = 0, y = 0, z = 0;

    static void Describe(Type<SelfRotate>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Turns every `SelfRotate` in one loop.
class SelfRotateManager : public IEffectManager<SelfRotateManager, SelfRotate> {
    void OnFrame() override;
};
