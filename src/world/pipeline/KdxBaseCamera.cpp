/*
 * Arranges the enabled cameras so that one is the base and the others are stacked on it as
 * overlays. Camera data enters and leaves through `RefreshCamera`, while `Update` watches for
 * changes in order or visibility. Both lead to `Rebuild`, which makes the whole arrangement anew.
 */
#include "world/pipeline/KdxBaseCamera.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "world/pipeline/KdxCameraData.h"
#include "world/pipeline/KdxManager.h"

namespace {

bool DrawsToScreen(const Ref<Camera>& camera) {
    return camera && camera->IsEnabled() && !camera->targetTexture;
}

/// Lowest first.
auto StackingOrder() {
    return [main = Camera::Main()](const Ref<KdxCameraData>& data) {
        const Ref<Camera>& camera = data->GetCamera();
        // The data may be enabled just before its camera is, when that is not yet known as the main one.
        const bool isMain = main ? camera == main : data->Owner().CompareTag(Camera::kMainTag);
        // False sorts before true, which puts the main camera first whatever its depth. A NaN
        // depth becomes 0, since NaN would break the ordering that sorting needs.
        return std::tuple(!isMain, data->m_Depth, camera && !std::isnan(camera->depth) ? camera->depth : 0);
    };
}

void StandAlone(KdxCameraData& data) {
    data.renderType = CameraRenderType::Base;
    data.cameraStack.clear();
}

}  // namespace

void KdxBaseCamera::RefreshCamera(KdxCameraData& data, bool enable) {
    // Only enabling asks the manager; disabling goes to the arrangement last used.
    if (enable) current = KdxManager::GetInstance().baseCamera;
    if (current) current->Refresh(data, enable);
}

void KdxBaseCamera::Refresh(KdxCameraData& data, bool enable) {
    data.CameraEnabled = DrawsToScreen(data.GetCamera());
    if (!enable) {
        std::erase(CameraDataList, &data);
        // Data that has left the list is no longer reached by `Rebuild`, so it is reset here.
        StandAlone(data);
    } else if (std::find(CameraDataList.begin(), CameraDataList.end(), &data) == CameraDataList.end()) {
        CameraDataList.emplace_back(data);
    }
    Rebuild();
}

void KdxBaseCamera::Update() {
    bool hasChanged = !std::ranges::is_sorted(CameraDataList, {}, StackingOrder());
    for (const Ref<KdxCameraData>& data : CameraDataList) {
        const bool takesPart = DrawsToScreen(data->GetCamera());
        // `|=` does not short-circuit, so the flag is brought up to date for each entry even after
        // a change is found.
        hasChanged |= std::exchange(data->CameraEnabled, takesPart) != takesPart;
    }
    if (hasChanged) Rebuild();
}

void KdxBaseCamera::Rebuild() {
    std::ranges::stable_sort(CameraDataList, {}, StackingOrder());
    Ref<KdxCameraData> base;
    for (const Ref<KdxCameraData>& data : CameraDataList) {
        // Clearing each entry on the way drops old stacks. The base is cleared before anything is
        // added to it.
        StandAlone(*data);
        if (!data->CameraEnabled) continue;
        // The first camera that draws becomes the base. A main camera of depth 5 beside others of
        // 1 and 3 is the base, with 1 and then 3 on top; if it is off, 1 is the base.
        if (!base) {
            base = data;
            continue;
        }
        data->renderType = CameraRenderType::Overlay;
        // Two data entries may share a camera, which must not be stacked on itself.
        if (data->GetCamera() != base->GetCamera()) base->AddCamera(data->GetCamera());
    }
}
