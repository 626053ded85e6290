/*
 * Copies the camera's picture, scaled down if asked, and publishes it under a global texture name.
 * The pass is added only while at least one enabled component wants it, which a shared count turns
 * into a single flag.
 */
#include "world/pipeline/GrabTransparent.h"

#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

void GrabTransparentFeature::AddPasses(std::vector<RenderPass>& passes, const CameraFrame&) {
    if (useBlur)
        passes.push_back({settings.renderPassEvent, [this](CameraFrame& frame) { GrabTransparentPass(frame); }});
}

void GrabTransparentFeature::GrabTransparentPass(const CameraFrame& frame) const {
    // A divisor of 0 or less counts as 1. With 2, a width of 1920 gives 960.
    const int divisor = std::max(settings.downsample, 1);
    // Taken from the frame rather than held by this function, because shaders read the copy after
    // the pass has returned.
    const Ref<RenderTexture> copy =
        frame.Temporary({std::max(frame.color->Width() / divisor, 1), std::max(frame.color->Height() / divisor, 1)});
    Graphics::Blit(*frame.color, copy, settings.copyMaterial);
    Shader::Globals().SetTexture(settings.targetName, copy);
}

void GrabTransparentFeature::GrabTransparentSettings::Describe(Type<GrabTransparentSettings>& type) {
    using Settings = GrabTransparentSettings;
    type.Field("renderPassEvent", &Settings::renderPassEvent, Stored)
        .Field("copyMaterial", &Settings::copyMaterial, Stored)
        .Field("downsample", &Settings::downsample, Stored)
        .Field("copyToFramebuffer", &Settings::copyToFramebuffer, Stored)
        .Field("profilerTag", &Settings::profilerTag, Stored)
        .Field("targetName", &Settings::targetName, Stored);
}

// Enabling two and disabling one leaves a count of 1, so the grab stays on until the last is
// disabled.
void GrabTransparent::Count(int change) {
    enabledCount_ += change;
    GrabTransparentFeature::useBlur = enabledCount_ > 0;
}
