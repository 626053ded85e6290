/*
 * Ties a camera's options to the camera stack: enabling or disabling the component registers it
 * there or takes it out, and the options are created on demand on the camera's own object.
 */
#include "world/pipeline/KdxCameraData.h"

#include "engine/reflect/Type.h"
#include "world/pipeline/KdxBaseCamera.h"

KdxCameraData& KdxCameraData::Of(Camera& camera) {
    return *camera.Owner().GetOrAddComponent<KdxCameraData>();
}

const Ref<Camera>& KdxCameraData::GetCamera() {
    // Looked up on the first call and kept; a null result is looked up again the next time.
    if (!camera_) camera_ = GetComponent<Camera>();
    return camera_;
}

void KdxCameraData::OnEnable() {
    KdxBaseCamera::RefreshCamera(*this, true);
}

void KdxCameraData::OnDisable() {
    KdxBaseCamera::RefreshCamera(*this, false);
}

void KdxCameraData::Describe(Type<KdxCameraData>& type) {
    type.Field("m_Depth", &KdxCameraData::m_Depth, Stored)
        .Field("finalPostAlpha", &KdxCameraData::finalPostAlpha, Stored)
        .Field("IsUICamera", &KdxCameraData::IsUICamera, Stored)
        .Field("targetScreenWidth", &KdxCameraData::targetScreenWidth, Stored);
}
