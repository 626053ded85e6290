#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Vessa {

/// Draws a mesh that follows bones. The vertices are moved once for each pose that is seen, and all views and shadows
/// share the result, so any shader serves. A mesh without weights, or a missing bone, follows the renderer's object.
class SkinnedMeshRenderer : public Renderer {
public:
    const Ref<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(const Ref<Mesh>& mesh);
    /// In the order of the mesh's bind poses.
    const std::vector<Ref<Transform>>& Bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }

    /// Writes the present pose into `baked`, in the space of the renderer's object.
    void BakeMesh(Mesh& baked) const;
    Bounds GetBounds() const override;

    static void Describe(Type<SkinnedMeshRenderer>& type);

private:
    bool IsSkinned() const;
    /// From the mesh's space into the world, for one bone.
    Matrix4x4 BoneMatrix(std::size_t bone) const;
    std::vector<Matrix4x4> LocalPose() const;
    void AddDraws(DrawList& draws) override;

    Ref<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;

    /// Around the vertices that each bone moves, in the mesh's space.
    mutable std::vector<std::optional<Bounds>> boneBounds_;
    mutable std::uint32_t measuredVersion_ = 0;

    Ref<Mesh> posed_;
    std::vector<Matrix4x4> pose_;
    std::uint32_t posedVersion_ = 0;
    int posedWeights_ = 0;
};

}  // namespace Vessa
