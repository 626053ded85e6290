#pragma once

#include "engine/Vocabulary.h"
#include "engine/pipeline/RenderPass.h"

/// Copies each camera's picture into a global texture, for the shaders that are drawn after it. The module's renderer
/// always has one, which a `RendererManagerAsset` may set up.
class GrabTransparentFeature : public RenderFeature {
public:
    struct GrabTransparentSettings {
        RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
        /// Without one it is a plain copy.
        Ref<Material> copyMaterial;
        /// Divides the copy's width and height.
        int downsample = 1;
        // Assets state these; the copy always goes to the global texture.
        bool copyToFramebuffer = false;
        std::string profilerTag = "GrabTransparentPass";
        std::string targetName = "_GrabTransparentColor";

        static void Describe(Type<GrabTransparentSettings>& type);
    };

    /// Switches the grab; nothing is blurred.
    static inline bool useBlur = false;

    GrabTransparentSettings settings;

    void AddPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) override;

private:
    void GrabTransparentPass(const CameraFrame& frame) const;
};

/// The grab runs while any of these is enabled.
class GrabTransparent : public Component {
public:
    static int NeedGrabTransparentNum() { return enabledCount_; }

private:
    void OnEnable() override { Count(1); }
    void OnDisable() override { Count(-1); }
    static void Count(int change);

    static inline int enabledCount_ = 0;
};
