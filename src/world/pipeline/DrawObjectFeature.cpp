/*
 * Adds a pass that paints the camera's opaque or transparent draws with the tags, layers,
 * material, depth and stencil state that an asset asks for. `Create` prepares the settings,
 * `AddPasses` decides for each frame whether the pass runs, and the pass builds its paint options
 * only when it is executed. It may swap the view's matrix for the length of the draw.
 */
#include "world/pipeline/DrawObjectFeature.h"

#include "engine/pipeline/ForwardRenderer.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "world/pipeline/RendererManager.h"

namespace {

// Read from right to left: the world is taken into the camera's space, moved by the offset there,
// and then projected. Only the field of view is replaced; the aspect and clip planes stay the
// camera's own.
Matrix4x4 OverriddenView(const Camera& camera, const DrawObjectFeature::CameraSettings& settings) {
    return Matrix4x4::Perspective(settings.cameraFieldOfView, camera.Aspect(), camera.nearClipPlane,
                                  camera.farClipPlane) *
           Matrix4x4::TRS(settings.offset, {}, Vector3::one) * camera.WorldToView();
}

}  // namespace

void DrawObjectFeature::Create() {
    // Relies on the events being ordered by time. An earlier event is raised to the pre-passes,
    // and a later one is kept.
    settings.Event = std::max(settings.Event, RenderPassEvent::BeforeRenderingPrePasses);
    // Converted once, so a change to the names takes effect only when `Create` runs again.
    tags_.assign(settings.filterSettings.PassNames.begin(), settings.filterSettings.PassNames.end());
}

void DrawObjectFeature::AddPasses(std::vector<RenderPass>& passes, const CameraFrame&) {
    // With a global level of 200, a feature that asks for 300 is left out and one that asks for
    // 200 runs.
    if (RendererManager::shaderLod < settings.Lod) return;
    // The pass holds a pointer to this feature, which must therefore outlive it. Settings are read
    // when the pass runs, not here.
    passes.push_back({settings.Event, [this](CameraFrame& frame) { DrawObjectPass(frame); }});
}

PaintOptions DrawObjectFeature::Options() const {
    PaintOptions options{.tags = tags_.empty() ? ForwardRenderer::DefaultTags() : tags_,
                         .layerMask = settings.filterSettings.LayerMask,
                         .material = settings.overrideMaterial.Get(),
                         .materialPass = settings.overrideMaterialPassIndex};
    // Without the override, the comparison and write settings have no effect and the options keep
    // their default depth state.
    if (settings.overrideDepthState) options.depth = {settings.depthCompareFunction, settings.enableWrite};
    if (const StencilSettings& stencil = settings.stencilSettings; stencil.overrideStencilState) {
        options.stencil = {stencil.stencilReference, stencil.stencilCompareFunction, stencil.passOperation,
                           stencil.failOperation, stencil.zFailOperation};
    }
    return options;
}

void DrawObjectFeature::DrawObjectPass(CameraFrame& frame) const {
    // The whole view is copied before the matrix changes, so that it can be put back after the
    // paint.
    const View own = frame.view;
    if (settings.cameraSettings.overrideCamera)
        frame.view.worldToClip = OverriddenView(frame.camera, settings.cameraSettings);
    const bool isTransparent = settings.filterSettings.RenderQueueType == QueueType::Transparent;
    // The queue type picks the list; the tags and layer mask in the options narrow it further.
    frame.Paint(isTransparent ? frame.draws->Transparent() : frame.draws->Opaque(), Options());
    if (settings.cameraSettings.restoreCamera) frame.view = own;
}

void DrawObjectFeature::FilterSettings::Describe(Type<FilterSettings>& type) {
    type.Field("RenderQueueType", &FilterSettings::RenderQueueType, Stored)
        .Field("LayerMask", &FilterSettings::LayerMask, Stored)
        .Field("PassNames", &FilterSettings::PassNames, Stored);
}

void DrawObjectFeature::StencilSettings::Describe(Type<StencilSettings>& type) {
    type.Field("overrideStencilState", &StencilSettings::overrideStencilState, Stored)
        .Field("stencilReference", &StencilSettings::stencilReference, Stored)
        .Field("stencilCompareFunction", &StencilSettings::stencilCompareFunction, Stored)
        .Field("passOperation", &StencilSettings::passOperation, Stored)
        .Field("failOperation", &StencilSettings::failOperation, Stored)
        .Field("zFailOperation", &StencilSettings::zFailOperation, Stored);
}

void DrawObjectFeature::CameraSettings::Describe(Type<CameraSettings>& type) {
    type.Field("overrideCamera", &CameraSettings::overrideCamera, Stored)
        .Field("restoreCamera", &CameraSettings::restoreCamera, Stored)
        .Field("offset", &CameraSettings::offset, Stored)
        .Field("cameraFieldOfView", &CameraSettings::cameraFieldOfView, Stored);
}

// The filter, stencil and camera settings are single fields here; their members are described by
// the functions above.
void DrawObjectFeature::RenderObjectSettings::Describe(Type<RenderObjectSettings>& type) {
    using Settings = RenderObjectSettings;
    type.Field("ID", &Settings::ID, Stored)
        .Field("Lod", &Settings::Lod, Stored)
        .Field("Event", &Settings::Event, Stored)
        .Field("filterSettings", &Settings::filterSettings, Stored)
        .Field("overrideMaterial", &Settings::overrideMaterial, Stored)
        .Field("overrideMaterialPassIndex", &Settings::overrideMaterialPassIndex, Stored)
        .Field("overrideDepthState", &Settings::overrideDepthState, Stored)
        .Field("depthCompareFunction", &Settings::depthCompareFunction, Stored)
        .Field("enableWrite", &Settings::enableWrite, Stored)
        .Field("stencilSettings", &Settings::stencilSettings, Stored)
        .Field("cameraSettings", &Settings::cameraSettings, Stored);
}

// The converted tags are left out, as `Create` derives them from the stored names.
void DrawObjectFeature::Describe(Type<DrawObjectFeature>& type) {
    type.Field("settings", &DrawObjectFeature::settings, Stored);
}
