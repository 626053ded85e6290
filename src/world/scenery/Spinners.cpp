/*
 * Turns objects steadily, in two ways. A `RotateGameObject` turns itself in its own frame call,
 * while a `SelfRotate` only joins a shared list when enabled and leaves it when disabled.
 * `SelfRotateManager` walks that list once a frame and does the turning.
 */
#include "world/scenery/Spinners.h"

#include "engine/reflect/Type.h"

void RotateGameObject::OnFrame() {
    if (rotateState == RotateState::Controllable && !IsRotate) return;
    const Vector3 speed{rot_speed_x, rot_speed_y, rot_speed_z};
    // With a fixed step of 0.02 s, a speed of 50 gives 1 degree in each frame.
    GetTransform().Rotate(speed * Time::FixedDelta(), local ? Space::Self : Space::World);
}

void RotateGameObject::Describe(Type<RotateGameObject>& type) {
    type.Field("rot_speed_x", &RotateGameObject::rot_speed_x, Stored)
        .Field("rot_speed_y", &RotateGameObject::rot_speed_y, Stored)
        .Field("rot_speed_z", &RotateGameObject::rot_speed_z, Stored)
        .Field("local", &RotateGameObject::local, Stored)
        .Field("rotateState", &RotateGameObject::rotateState, Stored)
        .Field("IsRotate", &RotateGameObject::IsRotate);
}

void SelfRotate::OnEnable() {
    SelfRotateManager::Add(*this);
}

void SelfRotate::OnDisable() {
    SelfRotateManager::Remove(*this);
}

void SelfRotate::Describe(Type<SelfRotate>& type) {
    type.Field("x", &SelfRotate::x, Stored).Field("y", &SelfRotate::y, Stored).Field("z", &SelfRotate::z, Stored);
}

void SelfRotateManager::OnFrame() {
    // Empty references must go first, because the loop below dereferences every entry.
    std::erase_if(LookAtCameraList, [](const Ref<SelfRotate>& spinner) { return !spinner; });
    for (const Ref<SelfRotate>& spinner : LookAtCameraList) {
        spinner->GetTransform().Rotate(Vector3{spinner->x, spinner->y, spinner->z} * Time::Delta());
    }
}
