/*
 * Confines graphics and effects to masks in two ways. One is a stencil id, which a mask's material
 * writes and the renderers of an effect compare, so both sides need the same id. The other
 * registers graphics directly with a rectangle mask, and takes them out again on disabling.
 */
#include "ui/masks/EffectMasks.h"

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/RawImage.h"
#include "world/materials/MaterialPropertyBlockUtility.h"
#include "world/materials/ShaderManager.h"

namespace {

constexpr std::string_view kStencil = "_Stencil";

}  // namespace

void UIMaskGroup::OnCreate() {
    graphic = GetComponent<Graphic>();
    if (!graphic) graphic = Owner().AddComponent<RawImage>();
    // Each group has a material of its own, so that groups can hold different ids.
    graphic->SetMaterial(New<Material>(ShaderManager::Find("UI/UIMask")));
    SetId(StencilID);
}

void UIMaskGroup::SetId(int id) {
    StencilID = id;
    // Before creation the id is only stored; `OnCreate` applies it once the material exists.
    if (graphic) graphic->GetMaterial()->SetInt(kStencil, id);
}

void UIMaskGroup::Describe(Type<UIMaskGroup>& type) {
    type.Requires<RectTransform>()
        .Field("StencilID", &UIMaskGroup::StencilID, Stored | Script)
        .Method("SetId", &UIMaskGroup::SetId);
}

void UpdateStentil::SetStentil(int id) {
    // Stores the id and stops if it is unchanged. Renderers added later therefore get it only at
    // the next change, and a first call with 0 does nothing.
    if (std::exchange(stentilId, id) == id) return;
    // The block belongs to this component's instance id, by which `OnDestroy` deletes it.
    const Ref<MaterialPropertyBlock> block = MaterialPropertyBlockUtility::GetBlock(InstanceId());
    block->SetInt(kStencil, id);
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
        renderer->SetPropertyBlock(block);
        if (const auto particles = Cast<ParticleSystemRenderer>(renderer)) {
            particles->maskInteraction = id > 0 ? MaskInteraction::VisibleInsideMask : MaskInteraction::None;
        }
    }
}

void UpdateStentil::OnDestroy() {
    MaterialPropertyBlockUtility::DeleteBlock(InstanceId());
}

void UpdateStentil::Describe(Type<UpdateStentil>& type) {
    type.Method("SetStentil", &UpdateStentil::SetStentil);
}

void CanvasOverrideMask::OnEnable() {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    // Only a canvas that overrides sorting needs this; for others `mask_` stays null and nothing
    // is registered.
    mask_ = canvas && canvas->OverridesSorting() ? GetComponentInParent<RectMask>() : nullptr;
    if (!mask_) return;
    graphics = GetComponentsInChildren<Graphic>(true);
    // Graphics under a nearer mask are left to that one.
    std::erase_if(graphics,
                  [&](const Ref<Graphic>& graphic) { return graphic->GetComponentInParent<RectMask>(true) != mask_; });
    for (const Ref<Graphic>& graphic : graphics) mask_->AddClippable(graphic);
}

void CanvasOverrideMask::OnDisable() {
    // The list is emptied as it is read, so nothing is removed twice. The mask may be gone by now.
    for (const Ref<Graphic>& graphic : std::exchange(graphics, {})) {
        if (mask_) mask_->RemoveClippable(graphic);
    }
}
