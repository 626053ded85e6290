/*
 * Turns labels with the main camera in two ways: one kind copies its rotation by itself, while the
 * other enters a shared list when enabled, leaves it when disabled, and is turned by the manager's
 * loop.
 */
#include "world/labels/Billboards.h"

#include "engine/render/Camera.h"
#include "world/camera/CameraManager.h"

void BubbleFollow::OnLateFrame() {
    FaceAsMainCamera(GetTransform());
}

void LookAtCamera::OnEnable() {
    LookAtCameraManager::Add(*this);
}

void LookAtCamera::OnDisable() {
    LookAtCameraManager::Remove(*this);
}

void LookAtCameraManager::OnFrame() {
    // The transform is kept between frames, and looked up again once the reference is empty.
    if (!_maniCameraTransform) {
        const Ref<Camera> camera = CameraManager::Instance().Main();
        if (!camera) return;
        _maniCameraTransform = camera->GetTransform();
    }
    const Vector3 eye = _maniCameraTransform->Position();
    // Must come before the loop, which dereferences each entry.
    std::erase_if(LookAtCameraList, [](const Ref<LookAtCamera>& label) { return !label; });
    for (const Ref<LookAtCamera>& label : LookAtCameraList) label->GetTransform().LookAt(eye, Vector3::down);
}
