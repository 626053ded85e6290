/*
 * Draws a stack of cameras one after another into a shared picture and brings it to the
 * destination. Render builds a CameraFrame per camera, ReadOptions fills it, and RenderCamera
 * gathers the passes, sorts them by event, collects the visible items, sets up the lighting and
 * runs the passes. The picture travels in frame.color: BeginPicture chooses it for the base
 * camera, post-processing may replace it, and Render hands it to the next camera. The last
 * camera's frame ends with a copy, unless the picture is already in the destination.
 */
#include "engine/pipeline/ForwardRenderer.h"

#include <algorithm>

#include "engine/gpu/Gpu.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/pipeline/Lighting.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace Vessa {
namespace {

constexpr Rect kWhole = {0, 0, 1, 1};
constexpr int kDepthBits = 24;
/// Of the far plane's distance: the corners of the sky's cube lie just within it.
constexpr float kSkySize = 1.1f;

const PropertyId kDefaultTags[] = {"UniversalForward", "LightweightForward", "SRPDefaultUnlit"};
const PropertyId kGrading = "_Grading";
const PropertyId kKeepsAlpha = "_KeepsAlpha";

bool ClearsColor(const Camera& camera) {
    return camera.clearFlags != CameraClearFlags::Depth && camera.clearFlags != CameraClearFlags::Nothing;
}

// Drawing straight into the destination saves the final copy. It is asked for the base camera, so
// isLast here means a stack of one. Post-processing rules it out because that reads the picture as
// a source.
bool CanDrawStraightIntoDestination(const CameraFrame& frame) {
    const RenderTextureDescriptor& destination = frame.destination->Descriptor();
    return frame.isLast && !frame.postProcessing && frame.viewport == kWhole && destination.depthBits > 0 &&
           destination.width == frame.descriptor.width && destination.height == frame.descriptor.height &&
           destination.samples >= frame.descriptor.samples;
}

/// A camera that does not clear draws over what the destination holds there.
void CopyFromDestination(const CameraFrame& frame) {
    // The whole destination is placed so that the wanted part fills the target. For a part with x
    // = 0.5 and width = 0.5, the picture starts at -1 and is 2 wide, so its right half lands on 0
    // to 1.
    const Rect part = frame.viewport;
    Graphics::Blit(*frame.destination, frame.color, nullptr,
                   {-part.x / part.width, -part.y / part.height, 1 / part.width, 1 / part.height});
}

void BeginPicture(CameraFrame& frame) {
    const Camera& camera = frame.camera;
    if (frame.isBase) {
        frame.color = CanDrawStraightIntoDestination(frame) ? frame.destination : frame.Temporary(frame.descriptor);
        if (!ClearsColor(camera) && frame.color != frame.destination) CopyFromDestination(frame);
    }
    Painter::Begin(*frame.color, frame.view);
    // An overlay keeps the colour and clears the depth whatever its flags say; a base camera set
    // to Nothing clears neither.
    Gpu::Clear(frame.isBase && ClearsColor(camera) ? std::optional(camera.backgroundColor) : std::nullopt,
               !frame.isBase || camera.clearFlags != CameraClearFlags::Nothing);
}

void DrawSky(CameraFrame& frame) {
    const Ref<Material>& sky = RenderSettings::Current().skybox;
    if (!sky) return;
    Painter::Begin(*frame.color, frame.view);
    // The cube is centred on the eye, so it is seen from inside and culling must be off. It tests
    // depth without writing it, which leaves nearer things in front. With a cube of side 1, a
    // corner lies at 0.55 * 1.732, about 0.95 of the far distance.
    Painter::Paint({BuiltinAssets::Load<Mesh>("Cube").Get(), sky.Get()},
                   Matrix4x4::TRS(frame.view.position, {}, Vector3::one * (frame.camera.farClipPlane * kSkySize)),
                   {.depth = DepthState{CompareFunction::LessEqual, false}, .cull = CullMode::Off});
}

void PostProcess(CameraFrame& frame, bool intoDestination) {
    const Environment& environment = RenderSettings::Current();
    const auto material = BuiltinAssets::Load<Material>("PostProcessing");
    material->SetVector(kGrading,
                        {environment.exposure, environment.contrast, environment.saturation, environment.vignette});
    material->SetInt(kKeepsAlpha, frame.postProcessingKeepsAlpha);

    // Held by its own reference, since frame.color is replaced before the blit reads the source.
    const Ref<RenderTexture> source = frame.color;
    frame.color =
        intoDestination ? frame.destination : frame.Temporary({source->Width(), source->Height(), kDepthBits});
    Graphics::Blit(*source, frame.color, material, intoDestination ? frame.viewport : kWhole);
}

}  // namespace

void CameraFrame::Paint(std::span<const DrawList::Item> items, PaintOptions options) const {
    // Returns before Painter::Begin, so an empty list does not switch the render target.
    if (items.empty()) return;
    options.lighting = lighting;
    Painter::Begin(*color, view);
    Painter::Paint(*draws, items, options);
}

std::span<const PropertyId> ForwardRenderer::DefaultTags() {
    return kDefaultTags;
}

const TypeInfo& ForwardRenderer::CameraDataType() const {
    return TypeOf<CameraData>();
}

void ForwardRenderer::Render(std::span<const Ref<Camera>> stack, const Ref<RenderTexture>& destination,
                             bool isForScreen) {
    // The stack must not be empty. The base camera's rectangle serves the overlays too, cut to the
    // destination: x = -0.5 with a width of 1 leaves 0 to 0.5.
    const Rect viewport = stack.front()->rect.Intersection(kWhole);
    // Written as a negation so that NaN sizes are turned away as well.
    if (!(viewport.width > 0 && viewport.height > 0)) return;
    // True for the first picture and after Invalidate. Standing after the size check, it leaves
    // the features pending when nothing is drawn.
    if (!std::exchange(isValid_, true)) CreateFeatures();

    // Declared outside the loop because a camera's temporary picture is still needed by the
    // cameras after it.
    std::vector<TemporaryTexture> temporaries;
    Ref<RenderTexture> color;
    for (const Ref<Camera>& camera : stack) {
        CameraFrame frame{.camera = *camera,
                          .data = camera->GetComponent<CameraData>(),
                          .isBase = camera == stack.front(),
                          .isLast = camera == stack.back(),
                          .destination = destination,
                          .viewport = viewport,
                          .isForScreen = isForScreen,
                          .color = color,
                          .temporaries = &temporaries};
        ReadOptions(frame);
        RenderCamera(frame);
        color = frame.color;
    }
}

void ForwardRenderer::CreateFeatures() {
    std::erase_if(features, [](const Ref<RenderFeature>& feature) { return !feature; });
    for (const Ref<RenderFeature>& feature : features) Guarded([&] { feature->Create(); });
}

void ForwardRenderer::ReadOptions(CameraFrame& frame) {
    const Vector2 size = frame.destination->Size() * frame.viewport.Size();
    const int samples = frame.isForScreen ? QualitySettings::antiAliasing : frame.destination->Descriptor().samples;
    frame.descriptor = {.width = std::max(Math::RoundToInt(size.x), 1),
                        .height = std::max(Math::RoundToInt(size.y), 1),
                        .depthBits = kDepthBits,
                        .samples = frame.camera.allowMSAA ? std::max(samples, 1) : 1};
    // A camera without CameraData gets no post-processing but does get shadows.
    frame.postProcessing = frame.data && frame.data->renderPostProcessing;
    frame.shadows = !frame.data || frame.data->renderShadows;
    frame.view = {frame.camera.Projection() * frame.camera.WorldToView(), frame.camera.GetTransform().Position()};
    // Comes last so that an override sees the finished options and its changes stand.
    Configure(frame);
}

void ForwardRenderer::RenderCamera(CameraFrame& frame) {
    // Empties the queue at once, so a pass enqueued while this frame is being made waits for the
    // next camera's.
    std::vector<RenderPass> passes = std::exchange(enqueued_, {});
    for (const Ref<RenderFeature>& feature : features) {
        if (feature && feature->isActive) Guarded([&] { feature->AddPasses(passes, frame); });
    }
    AddOwnPasses(passes, frame);
    AddFinalPasses(passes, frame);
    // Stability matters: passes with the same event keep the order enqueued, features, own, final.
    // A feature's AfterRendering pass therefore still runs before the copy to the destination.
    std::ranges::stable_sort(passes, {}, &RenderPass::event);

    // draws_ is refilled for each camera, so a frame's items are good only until the next one is
    // collected.
    draws_.Collect(DrawSource::Place::Scene, DrawList::Purpose::Picture, &frame.camera, frame.view.worldToClip);
    // Must precede BeginPicture, since drawing shadows and cookies switches the render target. The
    // object has to live until the passes have run, because its destructor unbinds the textures.
    const Lighting lighting(frame.camera, draws_, frame.shadows);
    frame.draws = &draws_;
    frame.lighting = &lighting;
    BeginPicture(frame);
    for (const RenderPass& pass : passes) Guarded([&] { pass.execute(frame); });
}

void ForwardRenderer::AddOwnPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) const {
    using enum RenderPassEvent;
    passes.push_back(opaqueObjects_.Step(Tags()));
    if (frame.isBase && frame.camera.clearFlags == CameraClearFlags::Skybox) {
        passes.push_back({BeforeRenderingSkybox, DrawSky});
    }
    passes.push_back(transparentObjects_.Step(Tags()));
    if (frame.postProcessing) {
        const auto comesLater = [](const RenderPass& pass) { return pass.event > BeforeRenderingPostProcessing; };
        // Post-processing may write to the destination only if no later pass still wants the
        // picture. The final passes are added after this test, so the closing copy does not count.
        const bool endsPicture = frame.isLast && std::ranges::none_of(passes, comesLater);
        passes.push_back({BeforeRenderingPostProcessing, [=](CameraFrame& now) { PostProcess(now, endsPicture); }});
    }
}

void ForwardRenderer::AddFinalPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) {
    if (!frame.isLast) return;
    passes.push_back({RenderPassEvent::AfterRendering, [](CameraFrame& now) {
                          // Tested when the pass runs, because post-processing may have put the
                          // picture into the destination by then.
                          if (now.color != now.destination)
                              Graphics::Blit(*now.color, now.destination, nullptr, now.viewport);
                      }});
}

}  // namespace Vessa
