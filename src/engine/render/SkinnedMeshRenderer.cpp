/*
 * Moves a mesh's vertices with its bones on the CPU and draws the result as an ordinary mesh.
 * AddDraws computes the pose relative to the renderer's object and redoes the skinning only when
 * the mesh version, the pose or the weight limit has changed. GetBounds avoids skinning
 * altogether: it measures a box per bone once for each mesh version and then moves those boxes
 * with the bones.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/render/RenderSettings.h"

namespace Vessa {
namespace {

constexpr int kMaxWeights = 4;

// A setting outside 1 to 4 counts as 4.
int WeightsPerVertex() {
    const int count = QualitySettings::skinWeights;
    return count >= 1 && count <= kMaxWeights ? count : kMaxWeights;
}

// Marks the smallest weights with infinity so that the next search passes over them, then turns
// the marks into zeros. With a count of 2, weights 0.4, 0.1, 0.3, 0.2 become 0.4, 0, 0.3, 0; Blend
// later divides by their sum of 0.7.
BoneWeight Strongest(BoneWeight vertex, int count) {
    for (int dropped = count; dropped < kMaxWeights; ++dropped) {
        *std::ranges::min_element(vertex.weights) = INFINITY;
    }
    std::ranges::replace(vertex.weights, INFINITY, 0.0f);
    return vertex;
}

/// The identity for a vertex that no bone moves.
Matrix4x4 Blend(const BoneWeight& vertex, const std::vector<Matrix4x4>& pose) {
    // Weights that are not positive and bones outside the pose are left out of both the total and
    // the sum, so the remaining shares still add up to 1.
    const auto counts = [&](int i) { return vertex.weights[i] > 0 && vertex.bones[i] < pose.size(); };
    float total = 0;
    for (int i = 0; i < kMaxWeights; ++i) total += counts(i) ? vertex.weights[i] : 0;
    if (total == 0) return {};

    // Spelled out as zeros because a default matrix is the identity, which would be added to the
    // sum.
    Matrix4x4 sum = {{{}, {}, {}, {}}};
    for (int i = 0; i < kMaxWeights; ++i) {
        if (!counts(i)) continue;
        const Matrix4x4& bone = pose[vertex.bones[i]];
        const float share = vertex.weights[i] / total;
        for (int column = 0; column < 4; ++column)
            sum.columns[column] = sum.columns[column] + bone.columns[column] * share;
    }
    return sum;
}

/// `posed` has the vertices of `rest`.
void Skin(const MeshData& rest, const std::vector<Matrix4x4>& pose, MeshData& posed) {
    // Reads only from the rest mesh, so skinning again over an earlier result does not build up
    // movement.
    const int weights = WeightsPerVertex();
    const bool hasNormals = rest.Has(rest.normals);
    for (std::size_t i = 0; i < rest.positions.size(); ++i) {
        const Matrix4x4 matrix =
            Blend(weights == kMaxWeights ? rest.boneWeights[i] : Strongest(rest.boneWeights[i], weights), pose);
        posed.positions[i] = matrix.MultiplyPoint(rest.positions[i]);
        if (hasNormals) posed.normals[i] = matrix.MultiplyVector(rest.normals[i]).Normalized();
    }
}

void Include(std::optional<Bounds>& whole, const Bounds& part) {
    if (whole) {
        whole->Encapsulate(part);
    } else {
        whole = part;
    }
}

/// One for each bone, and a last one for the vertices that no bone moves.
std::vector<std::optional<Bounds>> MeasureBones(const MeshData& mesh) {
    // A posed vertex is a weighted average of where its bones would each put it, so a box around
    // the moved bone boxes holds it. This measures with all four weights and thus also covers
    // lower weight limits.
    std::vector<std::optional<Bounds>> bounds(mesh.bindPoses.size() + 1);
    for (std::size_t vertex = 0; vertex < mesh.positions.size(); ++vertex) {
        const auto& [bones, weights] = mesh.boneWeights[vertex];
        bool isMoved = false;
        for (int i = 0; i < kMaxWeights; ++i) {
            if (!(weights[i] > 0) || bones[i] >= mesh.bindPoses.size()) continue;
            Include(bounds[bones[i]], {mesh.positions[vertex]});
            isMoved = true;
        }
        if (!isMoved) Include(bounds.back(), {mesh.positions[vertex]});
    }
    return bounds;
}

}  // namespace

void SkinnedMeshRenderer::SetSharedMesh(const Ref<Mesh>& mesh) {
    mesh_ = mesh;
    // Two meshes can have equal version numbers; without the reset, the old mesh's boxes and pose
    // could be taken for the new one's.
    measuredVersion_ = posedVersion_ = 0;
}

bool SkinnedMeshRenderer::IsSkinned() const {
    return mesh_ && mesh_->Data().Has(mesh_->Data().boneWeights) && !mesh_->Data().bindPoses.empty();
}

Matrix4x4 SkinnedMeshRenderer::BoneMatrix(std::size_t bone) const {
    const std::vector<Matrix4x4>& bindPoses = mesh_->Data().bindPoses;
    // Also serves the extra last box from MeasureBones, whose index equals the number of bind
    // poses: it follows the renderer's object.
    if (bone >= bones_.size() || bone >= bindPoses.size() || !bones_[bone]) return GetTransform().LocalToWorld();
    // The bind pose takes a vertex from the mesh's space into the bone's, and the bone then takes
    // it into the world.
    return bones_[bone]->LocalToWorld() * bindPoses[bone];
}

std::vector<Matrix4x4> SkinnedMeshRenderer::LocalPose() const {
    const Matrix4x4 toLocal = GetTransform().WorldToLocal();
    std::vector<Matrix4x4> pose(mesh_->Data().bindPoses.size());
    for (std::size_t bone = 0; bone < pose.size(); ++bone) pose[bone] = toLocal * BoneMatrix(bone);
    return pose;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& baked) const {
    // Baking copies over the target and clears its weights, which would destroy the source.
    if (mesh_ == &baked) throw Error("A mesh cannot be baked into itself");
    if (!mesh_) return baked.Clear();
    MeshData& data = baked.Edit();
    data = mesh_->Data();
    // The vertices are already in place, so the result must not count as skinned.
    data.boneWeights.clear();
    data.bindPoses.clear();
    if (IsSkinned()) Skin(mesh_->Data(), LocalPose(), data);
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    if (!IsSkinned()) return (mesh_ ? mesh_->GetBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
    // Stores the present version while comparing the former one, so the measuring runs once per
    // change.
    if (std::exchange(measuredVersion_, mesh_->Version()) != mesh_->Version())
        boneBounds_ = MeasureBones(mesh_->Data());
    std::optional<Bounds> whole;
    for (std::size_t bone = 0; bone < boneBounds_.size(); ++bone) {
        if (boneBounds_[bone]) Include(whole, boneBounds_[bone]->Transformed(BoneMatrix(bone)));
    }
    // Still empty when the mesh has no vertices.
    return whole.value_or(Bounds());
}

void SkinnedMeshRenderer::AddDraws(DrawList& draws) {
    if (!mesh_) return;
    if (!IsSkinned()) return AddMesh(draws, *mesh_);

    std::vector<Matrix4x4> pose = LocalPose();
    // A changed mesh needs a full bake, since sub-meshes and vertex counts may differ. Otherwise
    // the copy fits, and only positions and normals are rewritten. A further view with the same
    // pose takes neither branch.
    if (posedVersion_ != mesh_->Version()) {
        if (!posed_) posed_ = New<Mesh>();
        BakeMesh(*posed_);
    } else if (pose != pose_ || posedWeights_ != WeightsPerVertex()) {
        Skin(mesh_->Data(), pose, posed_->Edit());
    }
    pose_ = std::move(pose);
    posedVersion_ = mesh_->Version();
    posedWeights_ = WeightsPerVertex();
    AddMesh(draws, *posed_);
}

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Property("sharedMesh", &SkinnedMeshRenderer::SharedMesh, &SkinnedMeshRenderer::SetSharedMesh, Script | Stored)
        .Property("bones", &SkinnedMeshRenderer::Bones, &SkinnedMeshRenderer::SetBones, Script | Stored)
        .Method("BakeMesh", &SkinnedMeshRenderer::BakeMesh);
}

}  // namespace Vessa
