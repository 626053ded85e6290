/*
 * Cuts rendering work in three ways. `StaticRootBatching` hands its object to the engine's static
 * batching. `RuntimeMeshCombine` groups the renderers under it by material and builds one mesh for
 * each group of two or more. `SkinMeshSharing` bakes a skinned mesh into a single plain mesh that
 * all its copies show.
 */
#include "world/scenetools/MeshSavers.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatching.h"

namespace {

using RendererGroup = std::vector<Ref<MeshRenderer>>;

bool CanMerge(const MeshRenderer& renderer) {
    const auto filter = renderer.GetComponent<MeshFilter>();
    return renderer.IsEnabled() && filter && filter->SharedMesh() && filter->SharedMesh()->SubMeshCount() == 1;
}

// Compares each renderer's material with that of a group's first member. A group receives its
// first renderer as soon as it is made, so `front()` always has one to return.
std::vector<RendererGroup> GroupByMaterial(const SceneObject& root) {
    std::vector<RendererGroup> groups;
    for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!CanMerge(*renderer)) continue;
        const auto found = std::ranges::find(groups, renderer->SharedMaterial(), [](const RendererGroup& group) {
            return group.front()->SharedMaterial();
        });
        (found == groups.end() ? groups.emplace_back() : *found).push_back(renderer);
    }
    return groups;
}

/// `parent` lies at the world's origin.
void Merge(const RendererGroup& group, Transform& parent) {
    std::vector<CombineInstance> parts;
    for (const Ref<MeshRenderer>& renderer : group) {
        // Vertices are baked in world space, which is right only because the parent lies at the
        // origin. Originals that move afterwards no longer change what is drawn.
        parts.push_back({renderer->GetComponent<MeshFilter>()->SharedMesh(), renderer->GetTransform().LocalToWorld()});
    }
    const auto mesh = New<Mesh>();
    mesh->CombineMeshes(parts);

    const auto merged = SceneObject::Create("", parent);
    merged->SetLayer(group.front()->Owner().Layer());
    merged->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    merged->AddComponent<MeshRenderer>()->SetSharedMaterials(
        std::vector(group.size(), group.front()->SharedMaterial()));
    // The sources would otherwise be drawn as well as the merged mesh.
    for (const Ref<MeshRenderer>& renderer : group) renderer->SetEnabled(false);
}

}  // namespace

namespace Engine {

// Calls `OnFrame` directly, so with `combine` set and `isBatch` clear the second pass follows at
// once.
void StaticRootBatching::OnCreate() {
    StaticBatching::Combine(Owner());
    OnFrame();
}

void StaticRootBatching::OnFrame() {
    // While `combine` is off the component stays enabled and asks again in each frame, so setting
    // it later still triggers the pass.
    if (!combine || isBatch) return;
    StaticBatching::Combine(Owner());
    SetEnabled(false);
}

void StaticRootBatching::Describe(Type<StaticRootBatching>& type) {
    type.Field("isBatch", &StaticRootBatching::isBatch, Stored);
}

}  // namespace Engine

void RuntimeMeshCombine::OnStart() {
    const auto combined = SceneObject::Create(Name());
    combined->GetTransform().SetParent(GetTransform().Parent());
    for (const RendererGroup& group : GroupByMaterial(Owner())) {
        // A renderer whose material nobody shares gains nothing from merging and stays enabled.
        if (group.size() > 1) Merge(group, combined->GetTransform());
    }

    // The merged meshes sit outside this object's sorting group, so the new object gets one with
    // the same order and layer.
    const SortingGroup& own = *GetComponent<SortingGroup>();
    const auto sorting = combined->AddComponent<SortingGroup>();
    sorting->SetSortingOrder(own.SortingOrder());
    sorting->SetSortingLayerName(own.SortingLayerName());
}

// Gives every copy the same mesh and material objects, so one bake updates them all. Shadows are
// turned off only on renderers added here; a copy that brings its own keeps its settings.
void SkinMeshSharing::OnStart() {
    if (!skinnedMeshRenderer) return;
    matForArray = skinnedMeshRenderer->OwnMaterial();
    meshForArray = New<Mesh>();
    for (const Ref<SceneObject>& instance : instances) {
        if (!instance) continue;
        instance->GetOrAddComponent<MeshFilter>()->SetSharedMesh(meshForArray);
        auto renderer = instance->GetComponent<MeshRenderer>();
        if (!renderer) {
            renderer = instance->AddComponent<MeshRenderer>();
            renderer->receiveShadows = false;
            renderer->shadowCastingMode = ShadowCastingMode::Off;
        }
        renderer->SetSharedMaterial(matForArray);
    }
}

void SkinMeshSharing::EditorUpdate() {
    if (!skinnedMeshRenderer) return;
    // Can be called before `OnStart`, when there may be no mesh yet. Later bakes overwrite the
    // same mesh.
    if (!meshForArray) meshForArray = New<Mesh>();
    skinnedMeshRenderer->BakeMesh(*meshForArray);
}

void SkinMeshSharing::Describe(Type<SkinMeshSharing>& type) {
    type.Field("Template", &SkinMeshSharing::Template, Stored)
        .Field("skinnedMeshRenderer", &SkinMeshSharing::skinnedMeshRenderer, Stored)
        .Field("instances", &SkinMeshSharing::instances, Stored)
        .Field("matForArray", &SkinMeshSharing::matForArray, Stored)
        .Field("meshForArray", &SkinMeshSharing::meshForArray, Stored);
}
