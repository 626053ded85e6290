#pragma once

#include "engine/scene/SceneObject.h"

namespace Vessa {

/// A point of view that a `CameraBrain` can take. This plain kind stays where its object is.
class VirtualCamera : public Component {
public:
    int priority = 10;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    static void Describe(Type<VirtualCamera>& type);

protected:
    /// Moves its object for this frame; only while it is the active one.
    virtual void Aim() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
};

/// Late in each frame it gives the camera on its object the pose and lens of the active virtual camera.
class CameraBrain : public Component {
public:
    /// The enabled one of the highest priority, and of those the one enabled last; empty when there is none.
    Ref<VirtualCamera> ActiveCamera() const;

    static void Describe(Type<CameraBrain>& type);

private:
    void OnLateFrame() override;
};

}  // namespace Vessa
