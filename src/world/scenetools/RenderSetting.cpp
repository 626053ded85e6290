/*
 * Lets scripts change render settings at run time. Some switches are global, held in `KdxConfig`
 * and `QualitySettings`, and apply whatever the camera; the others are written to the
 * `KdxCameraData` of one camera. `CameraExt` does the latter for a camera that the caller passes
 * in.
 */
#include "world/scenetools/RenderSetting.h"

#include "engine/reflect/Type.h"
#include "engine/render/RenderSettings.h"
#include "world/camera/CameraManager.h"
#include "world/pipeline/KdxCameraData.h"
#include "world/pipeline/KdxConfig.h"
#include "world/scenetools/MeshSavers.h"

namespace Engine {

void RenderSetting::SetEnablePP(bool isEnable) {
    KdxConfig::postProcessEnabled = isEnable;
}

void RenderSetting::SetShadowEnable(bool isEnable) {
    KdxConfig::shadowEnabled = isEnable;
}

// Unlike `SetShadowEnable`, this affects only the camera that is the manager's main one at the
// time of the call; a later main camera keeps its own value.
void RenderSetting::OpenRenderShadows(bool isEnable) {
    KdxCameraData::Of(*CameraManager::Instance().Main()).renderShadows = isEnable;
}

void RenderSetting::SetSkinWeights(int v) {
    // `AmbientSetting` writes the same value. One that is enabled now will put back the weights it
    // saved when it is disabled, and so undo this call.
    QualitySettings::skinWeights = v;
}

Ref<Camera> RenderSetting::GetManiCamera() {
    // Looked up on first use and then kept, so a change of main camera goes unnoticed while the
    // kept reference is still valid.
    if (!maniCamera) maniCamera = Camera::Main();
    return maniCamera;
}

void RenderSetting::AddStaticRootBatching(const Ref<SceneObject>& go) {
    // Adding the component starts the batching. An object that already has one is left alone, so
    // repeated calls do not batch it again.
    if (go) go->GetOrAddComponent<StaticRootBatching>();
}

void RenderSetting::Describe(Type<RenderSetting>& type) {
    type.Constructor<>()
        .Function("GetInstance", &RenderSetting::GetInstance)
        .Field("DisableType", &RenderSetting::DisableType)
        .Field("maniCamera", &RenderSetting::maniCamera)
        .Method("SetEnableEffect", &RenderSetting::SetEnableEffect)
        .Method("SetEnablePP", &RenderSetting::SetEnablePP)
        .Method("SetShadowEnable", &RenderSetting::SetShadowEnable)
        .Method("OpenRenderShadows", &RenderSetting::OpenRenderShadows)
        .Method("GetManiCamera", &RenderSetting::GetManiCamera)
        .Method("SetCameraRendererSize", &RenderSetting::SetCameraRendererSize)
        .Method("SetEnableCameraRendererTexture", &RenderSetting::SetEnableCameraRendererTexture)
        .Method("AddStaticRootBatching", &RenderSetting::AddStaticRootBatching)
        .Method("SetSkinWeights", &RenderSetting::SetSkinWeights);
}

void CameraExt::TargetScreenWidth(Camera& camera, int width) {
    KdxCameraData::Of(camera).targetScreenWidth = width;
}

int CameraExt::GetTargetScreenWidth(Camera& camera) {
    return KdxCameraData::Of(camera).targetScreenWidth;
}

void CameraExt::SetUICamera(Camera& camera, bool v) {
    KdxCameraData::Of(camera).IsUICamera = v;
}

void CameraExt::Describe(Type<CameraExt>& type) {
    type.Function("TargetScreenWidth", &CameraExt::TargetScreenWidth)
        .Function("GetTargetScreenWidth", &CameraExt::GetTargetScreenWidth)
        .Function("SetUICamera", &CameraExt::SetUICamera);
}

}  // namespace Engine
