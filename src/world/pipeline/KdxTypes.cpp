/*
 * Makes the module's components, assets, features, settings and queue enum known to reflection,
 * then installs its renderer.
 */
#include "world/pipeline/KdxTypes.h"

#include "engine/pipeline/RenderPipeline.h"
#include "engine/reflect/Type.h"
#include "world/pipeline/GaussianBlur.h"
#include "world/pipeline/GrabTransparent.h"
#include "world/pipeline/KdxCameraData.h"
#include "world/pipeline/KdxManager.h"
#include "world/pipeline/KdxRenderer.h"

void RegisterKdxTypes() {
    using Feature = DrawObjectFeature;
    Register<KdxManager, KdxCameraData, RendererManagerAsset, DrawObjectInit>();
    Register<Feature, Feature::RenderObjectSettings, Feature::FilterSettings, Feature::StencilSettings,
             Feature::CameraSettings>();
    Register<GaussianBlurRenderPassFeature, GaussianBlurRenderPassFeature::BlurSettings, GaussianBlurSwitch>();
    Register<GrabTransparentFeature, GrabTransparentFeature::GrabTransparentSettings, GrabTransparent>();
    Register<Kdx::SpriteRendererPass>();
    RegisterEnum<Feature::QueueType>(
        {{"Opaque", Feature::QueueType::Opaque}, {"Transparent", Feature::QueueType::Transparent}});

    // A second call keeps the KdxRenderer that is already active, and with it the features that
    // assets have added to its list; a new one would start without them.
    if (!dynamic_cast<KdxRenderer*>(&RenderPipeline::ActiveRenderer())) {
        RenderPipeline::SetRenderer(std::make_unique<KdxRenderer>());
    }
}
