/*
 * Empties and checks mesh data, and merges one sub-mesh of a mesh into another mesh. Append
 * renumbers the vertices that the sub-mesh uses, copies its triangles, then adds positions,
 * normals, colours and texture coordinates in that same order. Bone weights and bind poses are not
 * carried over.
 */
#include "engine/gpu/MeshData.h"

#include <algorithm>

#include "engine/base/Error.h"

namespace Vessa {
namespace {

/// Adds the values of the `used` vertices. Where only one of the two meshes has the attribute, `absent` fills in.
template <class T>
void AppendAttribute(std::vector<T>& to, std::size_t countBefore, const MeshData& source, const std::vector<T>& from,
                     const std::vector<std::uint32_t>& used, T absent) {
    const bool sourceHasIt = source.Has(from);
    if (to.empty() && !sourceHasIt) return;
    // Pads a missing list for the older vertices: 4 old ones without colours and 3 new ones with
    // them give 4 white entries, then 3 copied.
    to.resize(countBefore, absent);
    for (const std::uint32_t vertex : used) to.push_back(sourceHasIt ? from[vertex] : absent);
}

}  // namespace

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    for (auto& channel : uvs) channel.clear();
    boneWeights.clear();
    bindPoses.clear();
    // This frees the index lists themselves, unlike the vertex lists above.
    subMeshes.clear();
}

bool MeshData::HasValidIndices() const {
    return std::ranges::all_of(subMeshes, [&](const auto& indices) {
        // The empty case must come first, as an empty range has no maximum.
        return indices.empty() || std::ranges::max(indices) < positions.size();
    });
}

void MeshData::Append(const MeshData& source, int subMesh, const Matrix4x4& matrix, int into) {
    constexpr std::uint32_t kUnused = ~0u;
    const std::vector<std::uint32_t>& indices = At(source.subMeshes, subMesh);
    const std::size_t before = positions.size();

    // Only the vertices of that sub-mesh come along.
    std::vector<std::uint32_t> newIndices(source.positions.size(), kUnused);
    std::vector<std::uint32_t> used;
    for (const std::uint32_t vertex : indices) {
        // A bad index raises the error here, before this mesh has changed. With 10 vertices
        // present, indices 5, 7, 5 map 5 to 10 and 7 to 11.
        if (At(newIndices, vertex) != kUnused) continue;
        newIndices[vertex] = before + used.size();
        used.push_back(vertex);
    }

    if (std::ssize(subMeshes) <= into) subMeshes.resize(into + 1);
    const std::size_t swap = matrix.Determinant() < 0 ? 1 : 0;  // A mirror turns the winding round.
    // Indices left over after the last whole triangle are dropped. With `swap` at 1 the corners
    // come as i, i + 2, i + 1.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (const std::size_t corner : {i, i + 1 + swap, i + 2 - swap}) {
            subMeshes[into].push_back(newIndices[indices[corner]]);
        }
    }

    for (const std::uint32_t vertex : used) positions.push_back(matrix.MultiplyPoint(source.positions[vertex]));
    AppendAttribute(normals, before, source, source.normals, used, Vector3::up);
    // The inverse transpose keeps normals at right angles to the surface when the scale is uneven.
    // The loop starts at `before`, so older normals are not turned again.
    const Matrix4x4 forNormals = matrix.Inverse().Transposed();
    for (std::size_t i = before; i < normals.size(); ++i)
        normals[i] = forNormals.MultiplyVector(normals[i]).Normalized();
    AppendAttribute(colors, before, source, source.colors, used, {255, 255, 255, 255});
    for (int channel = 0; channel < kUvChannels; ++channel) {
        AppendAttribute(uvs[channel], before, source, source.uvs[channel], used, {});
    }
}

}  // namespace Vessa
