/*
 * Keeps a global list of the enabled virtual cameras, from which a CameraBrain picks the active
 * one every late frame, lets it aim, then copies its pose and lens.
 */
#include "engine/rig/VirtualCamera.h"

#include "engine/base/Immortal.h"
#include "engine/render/Camera.h"

namespace Vessa {
namespace {

struct Enabled {
    std::vector<Ref<VirtualCamera>> cameras;
};

}  // namespace

void VirtualCamera::OnEnable() {
    Immortal<Enabled>().cameras.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(Immortal<Enabled>().cameras, this);
}

Ref<VirtualCamera> CameraBrain::ActiveCamera() const {
    Ref<VirtualCamera> active;
    for (const Ref<VirtualCamera>& camera : Immortal<Enabled>().cameras) {
        // The list is in order of enabling, so >= lets the later of two equals win.
        if (!active || camera->priority >= active->priority) active = camera;
    }
    return active;
}

void CameraBrain::OnLateFrame() {
    const Ref<VirtualCamera> active = ActiveCamera();
    if (!active) return;
    active->Aim();
    // Read before the rotation changes, which would move a virtual camera that is a child of this
    // object.
    const Vector3 position = active->GetTransform().Position();
    GetTransform().SetRotation(active->GetTransform().Rotation());
    GetTransform().SetPosition(position);
    if (const auto camera = GetComponent<Camera>()) {
        camera->fieldOfView = active->fieldOfView;
        camera->nearClipPlane = active->nearClipPlane;
        camera->farClipPlane = active->farClipPlane;
    }
}

}  // namespace Vessa
