/*
 * Adapts the engine's forward renderer so that the scene and the UI can be drawn at different
 * widths. Configure sets a camera's switches and size, and AddFinalPasses picks how its picture is
 * handed on: a base camera's is copied at UI size for the overlays, and that of a last UI camera
 * is blitted to the destination. The two passes share _uiScreenWidth: the final blit stores it and
 * the copy reads it, so a changed width shows at the next copy.
 */
#include "world/pipeline/KdxRenderer.h"

#include "engine/reflect/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "world/pipeline/GrabTransparent.h"
#include "world/pipeline/KdxCameraData.h"
#include "world/pipeline/KdxConfig.h"

namespace {

constexpr RenderPassEvent kCopySceneEvent{1002};
constexpr RenderPassEvent kFinalEvent{1003};

int HeightFor(int width) {
    // On a 1920 by 1080 screen a width of 1280 gives 720.
    return Math::Clamp(KdxConfig::GetHeight(width), 1, Picture::kMaxSize);
}

}  // namespace

KdxRenderer::KdxRenderer()
    : tags_(DefaultTags().begin(), DefaultTags().end()), _uiScreenWidth(KdxConfig::DefaultMaxScreenWidth) {
    tags_.emplace_back("SpriteRenderer");
    features.emplace_back(New<GrabTransparentFeature>());
}

void KdxRenderer::SetUIScreenWidth(int width) {
    // With the default cap, 2560 becomes 1920, and 0 on a screen 1280 wide becomes 1280.
    _uiScreenWidth = std::min(KdxConfig::DefaultMaxScreenWidth, width < 1 ? Screen::Width() : width);
    KdxConfig::RuntimeUIWidth = _uiScreenWidth;
}

const TypeInfo& KdxRenderer::CameraDataType() const {
    return TypeOf<KdxCameraData>();
}

void KdxRenderer::Configure(CameraFrame& frame) {
    // The global switches can only turn an effect off; a camera that has none does not gain it
    // here.
    frame.postProcessing &= KdxConfig::postProcessEnabled;
    frame.shadows &= KdxConfig::shadowEnabled;
    const auto data = Cast<KdxCameraData>(frame.data);
    if (!data) return;
    frame.postProcessingKeepsAlpha = data->finalPostAlpha;
    if (frame.isForScreen && data->targetScreenWidth >= 1) {
        frame.descriptor.width = std::min(KdxConfig::RuntimeUIWidth, data->targetScreenWidth);
        frame.descriptor.height = HeightFor(frame.descriptor.width);
    }
}

void KdxRenderer::AddFinalPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) {
    const auto data = Cast<KdxCameraData>(frame.data);
    // A base camera with overlays hands them a copy. A lone camera is both base and last, so it
    // never takes this branch.
    if (KdxConfig::GameCameraScale && frame.isBase && !frame.isLast) {
        passes.push_back({kCopySceneEvent, [this](CameraFrame& now) { CopyGameScenePass(now); }});
    } else if (KdxConfig::GameCameraScale && frame.isLast && frame.isForScreen && data && data->IsUICamera) {
        const int width = data->targetScreenWidth;
        passes.push_back({kFinalEvent, [this, width](CameraFrame& now) { BaseCameraFinalPass(now, width); }});
    } else {
        ForwardRenderer::AddFinalPasses(passes, frame);
    }
}

void KdxRenderer::CopyGameScenePass(CameraFrame& frame) const {
    const RenderTextureDescriptor wanted{_uiScreenWidth, HeightFor(_uiScreenWidth), KdxConfig::defaultDepthBufferBits};
    const RenderTextureDescriptor& scene = frame.color->Descriptor();
    // A scene of that very size serves as its own copy.
    if (scene.width == wanted.width && scene.height == wanted.height && scene.samples == wanted.samples) return;

    const Ref<RenderTexture> copy = frame.Temporary(wanted);
    copy->SetName("_CopyGameScenePass");
    Graphics::Blit(*frame.color, copy);
    frame.color = copy;
}

void KdxRenderer::BaseCameraFinalPass(const CameraFrame& frame, int targetScreenWidth) {
    if (frame.color == frame.destination) return;
    SetUIScreenWidth(targetScreenWidth);
    if (!m_GameSceneBlitMaterial) m_GameSceneBlitMaterial = New<Material>(Shader::Find("FinalBlit"));
    Graphics::Blit(*frame.color, frame.destination, m_GameSceneBlitMaterial, frame.viewport);
}

void Kdx::SpriteRendererPass::Describe(Type<SpriteRendererPass>& type) {
    type.Constructor<bool, RenderPassEvent, int>().Defaults(Layers::kEverything);
}
