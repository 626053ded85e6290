/*
 * Does the work that kinds of renderer share: material slots, property values, sorting and the
 * test of whether a view needs the object. Submit turns away what a draw list cannot see, opens
 * the source with Begin, and leaves the subclass to add its draws in AddDraws, often by way of
 * AddMesh. Sorting groups are cached against a global revision and looked up again when that
 * changes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/render/Mesh.h"

namespace Vessa {

// An empty handle clears the first slot but keeps it, so later materials stay with their
// sub-meshes. Without slots it adds nothing.
void Renderer::SetSharedMaterial(const Ref<Material>& material) {
    if (!materials_.empty()) {
        materials_.front() = material;
    } else if (material) {
        materials_.push_back(material);
    }
}

// Replaces the material in the given slot with a private copy unless it already is one of this
// renderer's copies.
void Renderer::MakeOwn(Ref<Material>& material) {
    const auto isIt = [&](const Weak<Material>& own) { return own.Lock() == material; };
    // The null check comes first because an expired entry locks to null and would match an empty
    // slot.
    if (material && std::ranges::any_of(ownMaterials_, isIt)) return;
    material = New<Material>(std::as_const(*(material ? material : BuiltinAssets::Load<Material>("DefaultMaterial"))));
    material->SetName(material->Name() + " (Instance)");
    // Copies that have since been replaced and freed are dropped, so the list does not grow with
    // each swap.
    std::erase_if(ownMaterials_, [](const Weak<Material>& own) { return own.HasExpired(); });
    ownMaterials_.emplace_back(material);
}

std::vector<Ref<Material>> Renderer::OwnMaterials() {
    for (Ref<Material>& material : materials_) MakeOwn(material);
    return materials_;
}

Ref<Material> Renderer::OwnMaterial() {
    // The empty slot gives MakeOwn a place to put its copy of the default material.
    if (materials_.empty()) materials_.emplace_back();
    MakeOwn(materials_.front());
    return materials_.front();
}

void Renderer::SetPropertyBlock(const Ref<MaterialPropertyBlock>& block) {
    if (block) {
        block_ = *block;
    } else {
        block_.Clear();
    }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    // Assigns just the values, which leaves the rest of the caller's block, such as its
    // shared-object base, untouched.
    static_cast<ShaderValues&>(block) = block_;
}

void Renderer::OnEnable() {
    // An empty revision differs from any number, so the next visible Submit looks for the groups
    // afresh.
    groupRevision_.reset();
    SetDrawn(Place::Scene);
}

void Renderer::OnDisable() {
    SetDrawn(Place::Nowhere);
}

void Renderer::FindSortingGroups() {
    groupRevision_ = SortingGroup::Revision();
    outerGroup_ = innerGroup_ = nullptr;
    // Walks from the object to the root, so the outermost active group is found last. With groups
    // A over B over C above the renderer, outer goes C, B, A while inner trails it as null, C, B;
    // the result is A and B.
    for (Ref<Transform> at = GetTransform(); at; at = at->Parent()) {
        const auto group = at->GetComponent<SortingGroup>();
        if (group && group->IsActiveAndEnabled()) innerGroup_ = std::exchange(outerGroup_, group);
    }
}

void Renderer::Submit(DrawList& draws) {
    const int layer = Owner().Layer();
    // The cheap tests come before GetBounds, which may have to visit each bone of a skinned mesh.
    if (!draws.Sees(layer) || (draws.IsForShadows() && shadowCastingMode == ShadowCastingMode::Off)) return;
    const Bounds bounds = GetBounds();
    if (!draws.Sees(bounds)) return;
    if (groupRevision_ != SortingGroup::Revision()) FindSortingGroups();
    draws.Begin({.layer = layer,
                 .bounds = bounds,
                 .toWorld = DrawMatrix(),
                 .place = place_,
                 .receivesShadows = receiveShadows,
                 .outerGroup = outerGroup_.Get(),
                 .innerGroup = innerGroup_.Get()});
    AddDraws(draws);
}

void Renderer::AddMesh(DrawList& draws, const Mesh& mesh) const {
    ForEachMaterial(mesh.SubMeshCount(), [&](Draw draw) {
        // The draw holds a plain pointer, so the mesh must outlive the list's use of it.
        draw.mesh = &mesh;
        draws.Add(draw);
    });
}

void Renderer::Describe(Type<Renderer>& type) {
    // "materials" and "material" are not Stored: reading them puts private copies in the slots.
    type.Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials, Script | Stored)
        .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial, Script | Stored)
        .Property("materials", &Renderer::OwnMaterials, &Renderer::SetSharedMaterials)
        .Property("material", &Renderer::OwnMaterial, &Renderer::SetSharedMaterial)
        .Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder, Script | Stored)
        .Property("sortingLayerName", &Renderer::SortingLayerName, &Renderer::SetSortingLayerName, Script | Stored)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode, Script | Stored)
        .Field("receiveShadows", &Renderer::receiveShadows, Script | Stored)
        .Property("bounds", &Renderer::GetBounds)
        .Method("SetPropertyBlock", &Renderer::SetPropertyBlock)
        .Method("GetPropertyBlock", &Renderer::GetPropertyBlock);
}

}  // namespace Vessa
