/*
 * Swaps a set of global render and quality settings for its own while the component is enabled.
 * Enabling saves the present values in `old` and then applies `newSetting`; disabling writes `old`
 * back. Meanwhile the alpha flag is handed to the camera in every frame.
 */
#include "world/scenetools/AmbientSetting.h"

#include "engine/reflect/Type.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "world/pipeline/KdxCameraData.h"

AmbientSetting::Setting AmbientSetting::Setting::Current() {
    const Environment& environment = RenderSettings::Current();
    // The values must follow the order of the struct's fields.
    return {environment.skybox,
            environment.sun,
            environment.ambientMode,
            environment.ambientSkyColor,
            QualitySettings::antiAliasing,
            QualitySettings::skinWeights};
}

void AmbientSetting::Setting::Apply() const {
    QualitySettings::antiAliasing = antiAliasing;
    QualitySettings::skinWeights = skinWeights;
    Environment& environment = RenderSettings::Current();
    environment.skybox = skybox;
    environment.sun = sun;
    environment.ambientMode = ambientMode;
    environment.ambientSkyColor = ambientSkyColor;
}

void AmbientSetting::OnEnable() {
    // Must come before `Apply`, or `old` would hold the new values. Where two of these overlap,
    // the one enabled last has to be disabled first: its `old` holds the other's settings.
    old = Setting::Current();
    newSetting.Apply();
    Shader::EnableKeyword("PP_ALPHA");
}

void AmbientSetting::OnFrame() {
    // Written in each frame, so a change of the flag or of the camera takes effect while the
    // component is enabled.
    if (camera) KdxCameraData::Of(*camera).finalPostAlpha = finalPostAlpha;
}

void AmbientSetting::OnDisable() {
    // Not `Of`: the camera's object may be going too.
    if (const auto data = camera ? camera->GetComponent<KdxCameraData>() : nullptr) data->finalPostAlpha = false;
    old.Apply();
}

void AmbientSetting::Setting::Describe(Type<Setting>& type) {
    type.Field("skybox", &Setting::skybox, Stored)
        .Field("sun", &Setting::sun, Stored)
        .Field("ambientMode", &Setting::ambientMode, Stored)
        .Field("ambientSkyColor", &Setting::ambientSkyColor, Stored)
        .Field("antiAliasing", &Setting::antiAliasing, Stored)
        .Field("skinWeights", &Setting::skinWeights, Stored);
}

void AmbientSetting::Describe(Type<AmbientSetting>& type) {
    type.Field("newSetting", &AmbientSetting::newSetting, Stored)
        .Field("finalPostAlpha", &AmbientSetting::finalPostAlpha, Stored)
        .Field("camera", &AmbientSetting::camera, Stored)
        .Field("allowMSAA", &AmbientSetting::allowMSAA, Stored)
        .Field("hdr", &AmbientSetting::hdr, Stored);
}
