#pragma once

#include "engine/Vocabulary.h"

namespace Vessa {
class Camera;
}

/// Marks an animated creature, and carries the scripts' data about it.
class MonsterInfoBehaviour : public Component {
public:
    static inline Ref<Camera> mainCamera;

    int instanceId = 0;
    int monsterId = 0;
    int PointFlagLevel = 0;
    float ChildRotate = 0;
    bool IsCheckRay = false;
    bool IsMonster = false;
    /// `OnUpdate` keeps it on the ground plane.
    bool LockingY = false;

    /// Its owner calls this; the engine does not.
    void OnUpdate();

    static void Describe(Type<MonsterInfoBehaviour>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
};
