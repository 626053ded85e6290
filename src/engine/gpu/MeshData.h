#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"

namespace Vessa {

/// The bones that move a vertex, in any order.
struct BoneWeight {
    std::array<std::uint16_t, 4> bones = {};
    std::array<float, 4> weights = {};
};

/// Triangles as plain data, for any thread. A vertex list that is not as long as `positions` counts as absent: white,
/// facing up, at texture coordinate zero. Texture coordinate (0, 0) is a picture's lower left corner.
struct MeshData {
    static constexpr int kUvChannels = 4;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color32> colors;
    std::array<std::vector<Vector2>, kUvChannels> uvs;
    std::vector<BoneWeight> boneWeights;
    /// For each bone, from the mesh's space into the bone's.
    std::vector<Matrix4x4> bindPoses;
    /// Three indices a triangle, clockwise as seen from the front. Each sub-mesh is drawn with a material of its own.
    std::vector<std::vector<std::uint32_t>> subMeshes;

    template <class T>
    bool Has(const std::vector<T>& attribute) const {
        return !attribute.empty() && attribute.size() == positions.size();
    }
    /// Keeps the vertex lists' memory.
    void Clear();
    /// Every index names a vertex.
    bool HasValidIndices() const;
    /// Adds the vertices of `source` after `matrix`, and the triangles of one of its sub-meshes to sub-mesh `into`.
    /// Raises an `Error` for a sub-mesh that is missing or has a bad index.
    void Append(const MeshData& source, int subMesh, const Matrix4x4& matrix, int into = 0);
};

}  // namespace Vessa
