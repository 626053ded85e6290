#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/canvas/Masks.h"

/// Cuts its object's renderer to the rectangle mask above it, by a copy of the material that has "_ClipRect" and the
/// keyword "VESSA_UI_CLIP_RECT". Renderers with one material and one rectangle share a copy.
class MaskableParticle : public UiComponent, public IClippable {
public:
    void SetClipRect(const Rect& rect, bool validRect) override;
    void RecalculateClipping() override { UpdateClipParent(); }
    void OnCanvasChanged() override { UpdateClipParent(); }

    /// Destroys every copy.
    static void ClearAll();

    /// At its start it gives each renderer below it a component like itself.
    bool isRootParticleSystem = true;

    static void Describe(Type<MaskableParticle>& type);

private:
    void OnCreate() override { psRenderer = GetComponent<Renderer>(); }
    void OnStart() override;
    void OnEnable() override { UpdateClipParent(); }
    void OnDisable() override { UpdateClipParent(); }
    void OnParentChanged() override { UpdateClipParent(); }
    void OnChildrenChanged() override;

    void UpdateClipParent();
    void RestoreMaterial();

    Ref<RectMask> m_ParentMask;
    Ref<Renderer> psRenderer;
    /// The renderer's own, while it draws with the copy.
    Ref<Material> shardedMaterial;
    Ref<Material> customMaterial;
};
