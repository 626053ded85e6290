#pragma once

#include "engine/Vocabulary.h"

// Components that save draw calls or skinning work.
namespace Vessa {
class Material;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace Vessa

namespace Engine {

/// Batches the meshes under its object, which then move only with it.
class StaticRootBatching : public Component {
public:
    /// While this is set, each component batches once more in its first frame and then disables itself.
    static inline bool combine = true;

    /// Keeps it from doing so.
    bool isBatch = false;

    static void Describe(Type<StaticRootBatching>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Engine

/// At its start, replaces the mesh renderers under it that share a material by one, under a new object beside its own.
/// Its object needs a sorting group. Renderers that are disabled or have several sub-meshes stay as they are.
class RuntimeMeshCombine : public Component {
    void OnStart() override;
};

/// Bakes one skinned mesh in every frame, and shows that on many copies.
class SkinMeshSharing : public Component {
public:
    /// Only for whoever edits the scene.
    Ref<SceneObject> Template;
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    std::vector<Ref<SceneObject>> instances;
    Ref<Material> matForArray;
    Ref<Mesh> meshForArray;

    /// Bakes the present pose.
    void EditorUpdate();

    static void Describe(Type<SkinMeshSharing>& type);

private:
    void OnStart() override;
    void OnFrame() override { EditorUpdate(); }
};
