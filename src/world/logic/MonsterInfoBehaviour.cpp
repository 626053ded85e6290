/*
 * Snaps a creature back to the ground plane when its owner asks, shares one camera handle among
 * all instances, and drops the component's property block at its end. The other fields are plain
 * data that this code only describes.
 */
#include "world/logic/MonsterInfoBehaviour.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "world/camera/CameraManager.h"
#include "world/materials/MaterialPropertyBlockUtility.h"

void MonsterInfoBehaviour::OnUpdate() {
    constexpr float kTolerance = 0.05f;
    const Vector3 position = GetTransform().Position();
    // The tolerance spares a write for tiny drift: a height of 0.04 stays, while 0.06 or -0.06 is
    // flattened.
    if (LockingY && std::abs(position.y) > kTolerance) GetTransform().SetPosition(position.Flat());
}

void MonsterInfoBehaviour::OnStart() {
    // The handle is static, so the first instance to start fills it for the others.
    if (!mainCamera) mainCamera = CameraManager::Instance().Main();
}

void MonsterInfoBehaviour::OnDestroy() {
    // The block is kept under the component's own id, not its object's.
    MaterialPropertyBlockUtility::DeleteBlock(InstanceId());
}

void MonsterInfoBehaviour::Describe(Type<MonsterInfoBehaviour>& type) {
    using Self = MonsterInfoBehaviour;
    // A static member, hence a plain pointer where the fields below give member pointers.
    type.Field("mainCamera", &mainCamera)
        .Field("instanceId", &Self::instanceId, Stored | Script)
        .Field("monsterId", &Self::monsterId, Stored | Script)
        .Field("PointFlagLevel", &Self::PointFlagLevel, Stored | Script)
        .Field("ChildRotate", &Self::ChildRotate, Stored | Script)
        .Field("IsCheckRay", &Self::IsCheckRay, Stored | Script)
        .Field("IsMonster", &Self::IsMonster, Stored | Script)
        .Field("LockingY", &Self::LockingY, Stored | Script)
        .Method("OnUpdate", &Self::OnUpdate);
}
