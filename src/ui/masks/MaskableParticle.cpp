/*
 * Clips particle renderers to a UI rectangle mask by swapping their material for a counted copy
 * held in one shared table. `UpdateClipParent` finds the mask and registers with it, and
 * `SetClipRect` then takes a copy for the given rectangle. Losing the mask or being disabled leads
 * to `RestoreMaterial`, which puts the first material back and releases the copy. Each taken copy
 * must be released once, as the last release destroys it.
 */
#include "ui/masks/MaskableParticle.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"

namespace {

struct MatEntry {
    Ref<Material> baseMat;
    Ref<Material> customMat;
    Vector4 clipRect;
    bool validRect;
    int count;
};

struct ClippedMaterials : std::vector<MatEntry> {};

// The fourth value is the rectangle's upper edge, compared apart from the other three. The
// tolerance lets rectangles that differ only by rounding share a copy.
bool IsAlike(Vector4 a, Vector4 b) {
    return Approximately(a.XYZ(), b.XYZ()) && std::abs(a.w - b.w) < kTinyLength;
}

Ref<Material> TakeClipped(const Ref<Material>& base, Vector4 clipRect, bool validRect) {
    auto& entries = Immortal<ClippedMaterials>();
    for (MatEntry& entry : entries) {
        if (entry.baseMat != base || entry.validRect != validRect || !IsAlike(entry.clipRect, clipRect)) continue;
        // Two renderers with the same material and rectangle bring this to 2. The first release
        // leaves 1 and the copy lives on; the second destroys it.
        ++entry.count;
        return entry.customMat;
    }
    auto copy = New<Material>(*base);
    copy->SetVector("_ClipRect", clipRect);
    copy->SetKeyword("VESSA_UI_CLIP_RECT", validRect);
    entries.push_back({base, copy, clipRect, validRect, 1});
    return copy;
}

void ReleaseClipped(const Ref<Material>& copy) {
    auto& entries = Immortal<ClippedMaterials>();
    const auto entry = std::ranges::find_if(entries, [&](const MatEntry& other) { return other.customMat == copy; });
    // A null or already cleared copy matches no entry, so releasing it does nothing.
    if (entry == entries.end() || --entry->count > 0) return;
    Destroy(copy);
    entries.erase(entry);
}

}  // namespace

void MaskableParticle::OnStart() {
    if (!isRootParticleSystem) return;
    // The cleared flag makes these components return at once from their own `OnStart`.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
        renderer->Owner().GetOrAddComponent<MaskableParticle>()->isRootParticleSystem = false;
    }
}

void MaskableParticle::OnChildrenChanged() {
    if (!IsActiveAndEnabled()) return;
    // A copy of a template is still inactive when it joins its parent.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(true)) {
        if (renderer->GetComponent<MaskableParticle>()) continue;
        renderer->Owner().AddComponent<MaskableParticle>()->isRootParticleSystem = false;
    }
}

void MaskableParticle::UpdateClipParent() {
    const Ref<RectMask> mask = IsActiveAndEnabled() ? RectMask::Above(GetTransform()) : nullptr;
    // The old mask must let go before the new one is stored, or it would keep a component that no
    // longer belongs to it.
    if (m_ParentMask && m_ParentMask != mask) m_ParentMask->RemoveClippable(this);
    m_ParentMask = mask;
    if (mask) {
        mask->AddClippable(this);
    } else {
        RestoreMaterial();
    }
}

void MaskableParticle::SetClipRect(const Rect& rect, bool validRect) {
    const Ref<Canvas> canvas = GetCanvas();
    if (!psRenderer || !canvas) return;
    // Read only while no copy is in use; later the renderer's material is the copy itself.
    if (!shardedMaterial) shardedMaterial = psRenderer->SharedMaterial();
    if (!shardedMaterial) return;

    const Transform& root = canvas->RootCanvas().GetTransform();
    const Vector3 min = root.TransformPoint(Vector3::From(rect.Min())),
                  max = root.TransformPoint(Vector3::From(rect.Max()));
    // The new copy is taken before the old one is released. For an unchanged rectangle the count
    // goes from 1 to 2 and back, so the copy isn't destroyed and rebuilt.
    ReleaseClipped(
        std::exchange(customMaterial, TakeClipped(shardedMaterial, {min.x, min.y, max.x, max.y}, validRect)));
    psRenderer->SetSharedMaterial(customMaterial);
}

void MaskableParticle::RestoreMaterial() {
    if (psRenderer && shardedMaterial) psRenderer->SetSharedMaterial(shardedMaterial);
    // Forgotten so that the next clipping reads the renderer's material afresh.
    shardedMaterial = nullptr;
    ReleaseClipped(std::exchange(customMaterial, nullptr));
}

void MaskableParticle::ClearAll() {
    // The table is emptied first, so a component that releases its copy later finds no entry.
    for (const MatEntry& entry : std::exchange(Immortal<ClippedMaterials>(), {})) Destroy(entry.customMat);
}

void MaskableParticle::Describe(Type<MaskableParticle>& type) {
    type.Field("isRootParticleSystem", &MaskableParticle::isRootParticleSystem, Stored);
}
