#pragma once

#include "engine/Vocabulary.h"
#include "engine/pipeline/ForwardRenderer.h"

/// The engine's renderer under the switches of `KdxConfig`. The base camera draws at its own resolution; its overlays
/// draw at the UI's width, on a copy of its picture.
class KdxRenderer : public ForwardRenderer {
public:
    KdxRenderer();

    int UIScreenWidth() const { return _uiScreenWidth; }
    /// Capped at `KdxConfig::DefaultMaxScreenWidth`. Below 1 it means the screen's width.
    void SetUIScreenWidth(int width);

    /// "SpriteRenderer" too.
    std::span<const PropertyId> Tags() const override { return tags_; }
    const TypeInfo& CameraDataType() const override;

private:
    void Configure(CameraFrame& frame) override;
    void AddFinalPasses(std::vector<RenderPass>& passes, const CameraFrame& frame) override;

    void CopyGameScenePass(CameraFrame& frame) const;
    void BaseCameraFinalPass(const CameraFrame& frame, int targetScreenWidth);

    std::vector<PropertyId> tags_;
    int _uiScreenWidth;
    Ref<Material> m_GameSceneBlitMaterial;
};

namespace Kdx {

/// A pass of opaque or transparent items like the renderer's own, for the scripts; the renderer makes none.
class SpriteRendererPass : public DrawObjectsPass {
public:
    SpriteRendererPass(bool opaque, RenderPassEvent event, int layerMask = Layers::kEverything)
        : DrawObjectsPass(opaque, event, layerMask) {}

    static void Describe(Type<SpriteRendererPass>& type);
};

}  // namespace Kdx
