#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace Vessa {

enum class ShadowCastingMode { Off, On };

/// A component that draws while it is enabled. A kind of renderer says where it is and what it draws; culling, sorting,
/// materials and the property block are dealt with here.
class Renderer : public Component, private DrawSource {
public:
    /// Other renderers may use these too. One for each sub-mesh; any further ones draw the last sub-mesh again.
    const std::vector<Ref<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }
    Ref<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(const Ref<Material>& material);

    /// Copies that only this renderer uses, made when first asked for. They take the shared ones' place.
    std::vector<Ref<Material>> OwnMaterials();
    /// Of a renderer without a material: a copy of the default one.
    Ref<Material> OwnMaterial();

    /// Copies the block's values; an empty handle clears them.
    void SetPropertyBlock(const Ref<MaterialPropertyBlock>& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const;

    int SortingOrder() const { return place_.order; }
    void SetSortingOrder(int order) { place_.order = order; }
    const std::string& SortingLayerName() const { return SortingLayers::NameOf(place_.layer); }
    void SetSortingLayerName(std::string_view name) { place_.layer = SortingLayers::ValueOf(name); }

    /// Only opaque materials cast shadows.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    /// In the world, around all that it draws.
    virtual Bounds GetBounds() const = 0;

    static void Describe(Type<Renderer>& type);

protected:
    /// From the space of what `AddDraws` adds.
    virtual Matrix4x4 DrawMatrix() const { return GetTransform().LocalToWorld(); }
    /// Runs for each view that sees the bounds, under the rules of `DrawSource::Submit`.
    virtual void AddDraws(DrawList& draws) = 0;
    /// Adds `mesh` with the materials and the property block.
    void AddMesh(DrawList& draws, const Mesh& mesh) const;
    /// Calls `add(Draw)` for each material, with its sub-mesh and the property block, and without a mesh.
    template <class Add>
    void ForEachMaterial(int subMeshCount, Add add) const {
        for (int i = 0; subMeshCount > 0 && i < std::ssize(materials_); ++i) {
            const int subMesh = i < subMeshCount ? i : subMeshCount - 1;
            // The same material over the same triangles would only add cost, or thicken what is transparent.
            if (i > subMesh && materials_[i] == materials_[i - 1]) continue;
            add(Draw{nullptr, materials_[i].Get(), block_.IsEmpty() ? nullptr : &block_, subMesh});
        }
    }
    const ShaderValues& PropertyBlock() const { return block_; }

    // An override calls these.
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { groupRevision_.reset(); }

private:
    void Submit(DrawList& draws) final;
    void MakeOwn(Ref<Material>& material);
    void FindSortingGroups();

    std::vector<Ref<Material>> materials_;
    std::vector<Weak<Material>> ownMaterials_;
    ShaderValues block_;
    SortingPlace place_;
    std::optional<std::uint32_t> groupRevision_;
    Ref<SortingGroup> outerGroup_;
    Ref<SortingGroup> innerGroup_;
};

}  // namespace Vessa
