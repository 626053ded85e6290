/*
 * Merges the meshes below a root into one mesh in the root's space, with one sub-mesh for each
 * material. Every merged renderer gets a Batch that records its source mesh and the index ranges
 * its parts now occupy, so a part can be found again in the shared mesh.
 */
#include "engine/render/StaticBatching.h"

#include <unordered_map>

#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"

namespace Vessa {

void StaticBatching::Combine(SceneObject& root) {
    const Matrix4x4 worldToRoot = root.GetTransform().WorldToLocal();
    // A root scaled to zero on some axis has no inverse to bring the meshes into its space.
    if (worldToRoot.Determinant() == 0) return;
    const auto combined = New<Mesh>();
    combined->SetName("Combined " + root.Name());
    MeshData& data = combined->Edit();
    std::unordered_map<const Material*, int> subMeshByMaterial;

    for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* mesh = renderer->FindMesh();
        if (!mesh || renderer->IsPartOfStaticBatch() || !mesh->Data().HasValidIndices()) continue;

        const Matrix4x4 toRoot = worldToRoot * renderer->GetTransform().LocalToWorld();
        MeshRenderer::Batch batch{root.GetTransform(), combined, renderer->filter_->SharedMesh(), mesh->Version(),
                                  mesh->GetBounds().Transformed(toRoot)};
        const std::vector<Ref<Material>>& materials = renderer->SharedMaterials();
        for (int part = 0; part < mesh->SubMeshCount(); ++part) {
            // Parts beyond the material list share the null key, and so one sub-mesh.
            const Material* material = part < std::ssize(materials) ? materials[part].Get() : nullptr;
            const int into = subMeshByMaterial.try_emplace(material, std::ssize(subMeshByMaterial)).first->second;
            data.subMeshes.resize(subMeshByMaterial.size());
            // Taken after the resize, which creates the entry for a new material. Appending 6
            // indices to 36 gives the range 36, 6.
            const std::uint32_t first = data.subMeshes[into].size();
            data.Append(mesh->Data(), part, toRoot, into);
            batch.ranges.push_back({into, first, static_cast<std::uint32_t>(data.subMeshes[into].size() - first)});
        }
        renderer->batch_ = std::make_unique<MeshRenderer::Batch>(std::move(batch));
    }
}

void StaticBatching::Describe(Type<StaticBatching>& type) {
    type.Function("Combine", &StaticBatching::Combine);
}

}  // namespace Vessa
