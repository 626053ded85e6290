#pragma once

#include "world/pipeline/DrawObjectFeature.h"

/// Blurs the scene behind the UI while `KdxManager::IsOpenBlur` is set, at any level of detail. UI cameras and cameras
/// that draw into a texture stay sharp.
class GaussianBlurRenderPassFeature : public DrawObjectFeature {
public:
    struct BlurSettings {
        RenderPassEvent renderPassEvent = RenderPassEvent::BeforeRenderingPostProcessing;
        Ref<Material> m_VerticalBlurMat;
        Ref<Material> m_HorizontalBlurMat;
        /// Assets state it; the blur goes back into the camera's own picture.
        std::string textureId = "_ScreenTexture";
        /// How often the picture is halved first.
        int downSample = 1;
        int blurCount = 1;
        /// The materials' "_offset".
        float intensity = 0;

        static void Describe(Type<BlurSettings>& type);
    };

    BlurSettings blurSettings;

    void AddPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) override;

    static void Describe(Type<GaussianBlurRenderPassFeature>& type);

private:
    void GaussianBlurRenderPass(const CameraFrame& frame) const;
};

/// The blur is on while this is enabled.
class GaussianBlurSwitch : public Component {
    void OnEnable() override;
    void OnDisable() override;
};
