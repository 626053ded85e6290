/*
 * Shrinks the camera's picture into a temporary texture, blurs it there in alternating vertical
 * and horizontal passes, and stretches it back over the picture. The pass is added only when both
 * materials are set, the global switch is on and the camera draws the scene to the screen. A small
 * switch component drives that global flag.
 */
#include "world/pipeline/GaussianBlur.h"

#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "world/pipeline/KdxCameraData.h"
#include "world/pipeline/KdxManager.h"

namespace {

// Limits on what an asset may ask for.
constexpr int kMaxHalvings = 13;
constexpr int kMaxBlurCount = 64;

const PropertyId kOffset = "_offset";

// A camera without this kind of data counts as a scene camera, so only data that says otherwise
// excludes it.
bool IsBehindUi(const CameraFrame& frame) {
    const auto data = Cast<KdxCameraData>(frame.data);
    return frame.isForScreen && !(data && data->IsUICamera);
}

}  // namespace

// Replaces the base feature's version without calling it, so the object draw and its level of
// detail check do not take place.
void GaussianBlurRenderPassFeature::AddPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) {
    if (!blurSettings.m_VerticalBlurMat) return Log::Info("Missing VerticalBlurMat");
    if (!blurSettings.m_HorizontalBlurMat) return Log::Info("Missing HorizontalBlurMat");
    if (!KdxManager::IsOpenBlur || !IsBehindUi(frame)) return;
    passes.push_back({blurSettings.renderPassEvent, [this](CameraFrame& now) { GaussianBlurRenderPass(now); }});
}

void GaussianBlurRenderPassFeature::GaussianBlurRenderPass(const CameraFrame& frame) const {
    // The clamp keeps the shift valid for negative settings. With 2, a picture of 1920 by 1080
    // becomes 480 by 270; with 13, 1080 would shift to 0, so each side is held at 1 or more.
    const int halvings = Math::Clamp(blurSettings.downSample, 0, kMaxHalvings);
    const RenderTextureDescriptor size{std::max(frame.color->Width() >> halvings, 1),
                                       std::max(frame.color->Height() >> halvings, 1)};
    const TemporaryTexture blurred(size);
    const TemporaryTexture halfway(size);

    Graphics::Blit(*frame.color, blurred.Get());
    // With a count of 0 or less no round runs, and the picture is only scaled down and up again.
    for (int round = 0; round < std::min(blurSettings.blurCount, kMaxBlurCount); ++round) {
        blurSettings.m_VerticalBlurMat->SetVector(kOffset, {0, blurSettings.intensity});
        Graphics::Blit(*blurred, halfway.Get(), blurSettings.m_VerticalBlurMat);
        blurSettings.m_HorizontalBlurMat->SetVector(kOffset, {blurSettings.intensity, 0});
        // Each round ends in `blurred`, which is where the next round and the final copy read
        // from.
        Graphics::Blit(*halfway, blurred.Get(), blurSettings.m_HorizontalBlurMat);
    }
    Graphics::Blit(*blurred, frame.color);
}

// The numbers are stored as given. Their limits are applied when the pass runs.
void GaussianBlurRenderPassFeature::BlurSettings::Describe(Type<BlurSettings>& type) {
    type.Field("renderPassEvent", &BlurSettings::renderPassEvent, Stored)
        .Field("m_VerticalBlurMat", &BlurSettings::m_VerticalBlurMat, Stored)
        .Field("m_HorizontalBlurMat", &BlurSettings::m_HorizontalBlurMat, Stored)
        .Field("textureId", &BlurSettings::textureId, Stored)
        .Field("downSample", &BlurSettings::downSample, Stored)
        .Field("blurCount", &BlurSettings::blurCount, Stored)
        .Field("intensity", &BlurSettings::intensity, Stored);
}

void GaussianBlurRenderPassFeature::Describe(Type<GaussianBlurRenderPassFeature>& type) {
    type.Field("blurSettings", &GaussianBlurRenderPassFeature::blurSettings, Stored);
}

void GaussianBlurSwitch::OnEnable() {
    KdxManager::IsOpenBlur = true;
}

void GaussianBlurSwitch::OnDisable() {
    KdxManager::IsOpenBlur = false;
}
