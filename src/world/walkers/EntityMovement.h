#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Camera;
}

/// Lets a decoration drift against the main camera's level movement.
class EntityMovement : public Component {
public:
    /// Units per second, at most.
    float speed = 0.2f;

    static void Describe(Type<EntityMovement>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Camera> mainCamera;
    Vector3 lastpos;
    double checktime = 0;
};
