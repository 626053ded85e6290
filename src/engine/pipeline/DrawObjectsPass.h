#pragma once

#include <span>

#include "engine/pipeline/RenderPass.h"

namespace Vessa {

/// A renderer's drawing of the opaque or of the transparent items that a camera sees, in the layers of a mask. The
/// renderer draws both kinds with one of these each.
class DrawObjectsPass : public Shared {
public:
    DrawObjectsPass(bool opaque, RenderPassEvent event, int layerMask = Layers::kEverything)
        : opaque_(opaque), event_(event), layerMask_(layerMask) {}

    /// Its step in a camera's frame: the items' shader passes with one of `tags`. The pass and the tags must outlive
    /// the frame.
    RenderPass Step(std::span<const PropertyId> tags) const;

    static void Describe(Type<DrawObjectsPass>& type);

private:
    bool opaque_;
    RenderPassEvent event_;
    int layerMask_;
};

}  // namespace Vessa
