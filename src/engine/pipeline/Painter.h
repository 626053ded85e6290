#pragma once

#include <optional>

#include "engine/gpu/DrawState.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShaderValues.h"
#include "engine/scene/Layers.h"

namespace Vessa {

class Lighting;
class RenderTexture;
class ShaderPass;

/// From where, and through what lens, things are drawn.
struct View {
    Matrix4x4 worldToClip;
    Vector3 position;
};

struct PaintOptions {
    /// The passes with one of these tags are drawn.
    std::span<const PropertyId> tags;
    int layerMask = Layers::kEverything;
    /// Drawn, with its own material's values, for an item that has no such pass.
    const ShaderPass* fallback = nullptr;
    /// That pass of this material is drawn in place of the item's own; every pass for a negative index.
    const Material* material = nullptr;
    int materialPass = 0;
    // In place of what the passes say.
    std::optional<DepthState> depth;
    std::optional<StencilState> stencil;
    std::optional<CullMode> cull;
    /// Without it only the ambient light shines.
    const Lighting* lighting = nullptr;
};

/// Turns draws into calls to the graphics device.
class Painter {
public:
    /// What follows goes into `viewport`, a share of `target`.
    static void Begin(const RenderTexture& target, const View& view, Rect viewport = {0, 0, 1, 1});

    /// Neighbouring parts of one mesh that look alike become one call.
    static void Paint(const DrawList& list, std::span<const DrawList::Item> items, const PaintOptions& options);
    /// With the first pass of its material.
    static void Paint(const Draw& draw, const Matrix4x4& toWorld, PaintOptions options);
};

}  // namespace Vessa
