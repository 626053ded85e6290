/*
 * Turns the stored settings into a render step that paints one of the frame's two item lists.
 */
#include "engine/pipeline/DrawObjectsPass.h"

#include "engine/reflect/Type.h"

namespace Vessa {

RenderPass DrawObjectsPass::Step(std::span<const PropertyId> tags) const {
    return {event_, [this, tags](CameraFrame& frame) {
                // Read when the step runs, because the renderer sets frame.draws after collecting
                // the passes.
                const DrawList& draws = *frame.draws;
                frame.Paint(opaque_ ? draws.Opaque() : draws.Transparent(), {.tags = tags, .layerMask = layerMask_});
            }};
}

void DrawObjectsPass::Describe(Type<DrawObjectsPass>& type) {
    type.Constructor<bool, RenderPassEvent, int>().Defaults(Layers::kEverything);
}

}  // namespace Vessa
