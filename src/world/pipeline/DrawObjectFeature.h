#pragma once

#include "engine/Vocabulary.h"
#include "engine/pipeline/RenderPass.h"

/// Draws some of what a camera sees once more, or with passes that the renderer does not draw by itself.
class DrawObjectFeature : public RenderFeature {
public:
    enum class QueueType { Opaque, Transparent };

    struct FilterSettings {
        QueueType RenderQueueType = QueueType::Opaque;
        int LayerMask = 0;
        /// Pass tags; none means the renderer's default ones.
        std::vector<std::string> PassNames;

        static void Describe(Type<FilterSettings>& type);
    };

    struct StencilSettings {
        bool overrideStencilState = false;
        int stencilReference = 0;
        CompareFunction stencilCompareFunction = CompareFunction::Always;
        StencilOp passOperation = StencilOp::Keep;
        StencilOp failOperation = StencilOp::Keep;
        StencilOp zFailOperation = StencilOp::Keep;

        static void Describe(Type<StencilSettings>& type);
    };

    struct CameraSettings {
        bool overrideCamera = false;
        /// Otherwise the camera's later passes keep the changed view.
        bool restoreCamera = true;
        /// Moves what is seen, along the camera's axes.
        Vector3 offset;
        float cameraFieldOfView = 60;

        static void Describe(Type<CameraSettings>& type);
    };

    struct RenderObjectSettings {
        /// Unique within an asset.
        std::string ID;
        /// The lowest global shader level of detail at which it runs.
        int Lod = 0;
        RenderPassEvent Event = RenderPassEvent::AfterRenderingOpaques;
        FilterSettings filterSettings;
        Ref<Material> overrideMaterial;
        int overrideMaterialPassIndex = 0;
        bool overrideDepthState = false;
        CompareFunction depthCompareFunction = CompareFunction::LessEqual;
        bool enableWrite = true;
        StencilSettings stencilSettings;
        CameraSettings cameraSettings;

        static void Describe(Type<RenderObjectSettings>& type);
    };

    RenderObjectSettings settings;

    void Create() override;
    void AddPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) override;

    static void Describe(Type<DrawObjectFeature>& type);

private:
    PaintOptions Options() const;
    void DrawObjectPass(CameraFrame& frame) const;

    std::vector<PropertyId> tags_;
};
