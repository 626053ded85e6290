/*
 * Draws a texture over a target with a material, and reads the screen back. Blit does its own
 * drawing through Painter; the frame functions pass straight on to RenderPipeline.
 */
#include "engine/render/Graphics.h"

#include "engine/gpu/Gpu.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/pipeline/Painter.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace Vessa {
namespace {

const PropertyId kMainTex = "_MainTex";
const PropertyId kBlitTex = "_BlitTex";

}  // namespace

void Graphics::Blit(const Texture& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    Rect viewport) {
    if (destination == &source) throw Error("A texture cannot be drawn into itself");
    if (const auto* drawn = dynamic_cast<const RenderTexture*>(&source)) RenderPipeline::CatchUp(*drawn);

    // Passed as overrides, so the material itself is not changed. The source is set under both
    // names, whichever of them the shader samples.
    ShaderValues values;
    for (const PropertyId name : {kMainTex, kBlitTex})
        values.SetTexture(name, Ref<Texture>::FromAnchor(&source.GetAnchor()));
    const Ref<Material> used = material ? material : BuiltinAssets::Load<Material>("Copy");
    Painter::Begin(destination ? *destination : *RenderPipeline::ScreenTexture(), {}, viewport);
    // The quad reaches from -0.5 to 0.5; doubled, it covers -1 to 1, the full width and height of
    // clip space.
    Painter::Paint({BuiltinAssets::Load<Mesh>("Quad").Get(), used.Get(), &values}, Matrix4x4::TRS({}, {}, {2, 2, 1}),
                   {.depth = DepthState{CompareFunction::Always, false}, .cull = CullMode::Off});
}

void Graphics::SetContinuous(bool continuous) {
    RenderPipeline::SetContinuous(continuous);
}

void Graphics::DrawFrame() {
    RenderPipeline::DrawFrame();
}

Picture Graphics::ReadScreen() {
    Picture picture = RenderPipeline::DrawnScreen().Read();
    // Four bytes make a pixel, with alpha last: indices 3, 7, 11 and so on.
    for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
    return picture;
}

void Graphics::Describe(Type<Graphics>& type) {
    // Scripts get no viewport parameter, so their blits cover the whole destination.
    type.Function("Blit", [](const Texture& source, const Ref<RenderTexture>& destination,
                             const Ref<Material>& material) { Blit(source, destination, material); })
        .Defaults(Ref<Material>())
        .Function("CountGpuObjects", [] { return Gpu::counters.objectsHeld; });
}

}  // namespace Vessa
