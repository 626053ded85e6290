/*
 * Keeps the vertex data of a mesh and derives its bounds and its copy on the graphics device only
 * when they are asked for. Changes go through `Edit`, which raises the version and drops the
 * bounds; `GetBounds` and `Upload` use those marks to tell whether their result is still current.
 * A reference from `Edit` therefore must not be kept: a write through it after a later `GetBounds`
 * or `Upload` goes unnoticed. The description at the end gives scripts copies of the arrays and
 * sends what they assign through `Edit` too.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"
#include "engine/gpu/GpuMesh.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

using Indices = std::vector<std::uint32_t>;

// Joins the sub-meshes in their order: one of 6 indices and one of 3 read as 9. Assigning
// "triangles" goes the other way and leaves a single sub-mesh.
Indices AllTriangles(const Mesh& mesh) {
    Indices all;
    for (const Indices& indices : mesh.Data().subMeshes) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

std::vector<Color> ColorsOf(const Mesh& mesh) {
    std::vector<Color> colors;
    for (const Color32 color : mesh.Data().colors) colors.push_back(color.ToColor());
    return colors;
}

// Asks for `Edit` once and fills the array in place, so the whole assignment counts as one change.
void SetColors(Mesh& mesh, const std::vector<Color>& colors) {
    std::vector<Color32>& packed = mesh.Edit().colors;
    packed.clear();
    for (const Color color : colors) packed.push_back(Color32::From(color));
}

}  // namespace

Mesh::Mesh(MeshData data) : data_(std::move(data)) {}

// Defined here because the header only declares `GpuMesh`, and destroying the `unique_ptr` needs
// the complete type.
Mesh::~Mesh() = default;

MeshData& Mesh::Edit() {
    // The new number differs from `uploadedVersion_`, which makes the next `Upload` write the data
    // again.
    ++version_;
    bounds_.reset();
    return data_;
}

const Bounds& Mesh::GetBounds() const {
    if (!bounds_) {
        // Starts from the first vertex, not from zero, which would pull the origin into the box: x
        // from 5 to 7 would become 0 to 7. A mesh without vertices gets an empty box at the
        // origin.
        Vector3 low = data_.positions.empty() ? Vector3() : data_.positions.front();
        Vector3 high = low;
        for (const Vector3 position : data_.positions) {
            low = Min(low, position);
            high = Max(high, position);
        }
        bounds_ = Bounds::MinMax(low, high);
    }
    return *bounds_;
}

void Mesh::RecalculateNormals() {
    MeshData& data = Edit();
    // Gives every vertex a zero normal, so that the sums below do not start from the old ones.
    data.normals.assign(data.positions.size(), {});
    for (const Indices& indices : data.subMeshes) {
        // Indices left over at the end are ignored: of 7, the triangles at 0 and 3 are used and
        // the last index is not.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 corner = At(data.positions, indices[i]);
            // Left at its full length, which is twice the triangle's area, so large faces weigh
            // more in a shared vertex: right-angled legs of 1 give length 1, legs of 2 give 4.
            const Vector3 face =
                Cross(At(data.positions, indices[i + 1]) - corner, At(data.positions, indices[i + 2]) - corner);
            for (std::size_t k = 0; k < 3; ++k) data.normals[indices[i + k]] += face;
        }
    }
    // Not `Normalized`: the faces of a fine mesh are tiny, yet have a direction.
    for (Vector3& normal : data.normals) normal = normal.Magnitude() > 0 ? normal / normal.Magnitude() : Vector3::up;
}

// The result is built aside and moved in at the end, since this mesh may itself be among the
// parts.
void Mesh::CombineMeshes(std::span<const CombineInstance> parts) {
    MeshData combined;
    for (const CombineInstance& part : parts) {
        if (part.mesh) combined.Append(part.mesh->data_, part.subMeshIndex, part.transform);
    }
    Edit() = std::move(combined);
}

const GpuMesh* Mesh::Upload() const {
    // The versions start at 1 and 0, so the first call always does the work.
    if (uploadedVersion_ == version_) return gpu_.get();
    if (data_.HasValidIndices()) {
        if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
        gpu_->Write(data_);
    } else {
        // Drops the buffers of the previous version, so that later calls return null and not
        // outdated triangles.
        gpu_.reset();
        Log::Error(Format("The mesh \"{0}\" has an index that names no vertex", Name()));
    }
    // Set after a failure as well, which limits the error to one message for each version instead
    // of one for each draw.
    uploadedVersion_ = version_;
    return gpu_.get();
}

void Mesh::Describe(Type<Mesh>& type) {
    type.Constructor<>()
        .Property(
            "vertices", [](const Mesh& mesh) { return mesh.data_.positions; },
            [](Mesh& mesh, std::vector<Vector3> values) { mesh.Edit().positions = std::move(values); }, Script | Stored)
        .Property(
            "normals", [](const Mesh& mesh) { return mesh.data_.normals; },
            [](Mesh& mesh, std::vector<Vector3> values) { mesh.Edit().normals = std::move(values); }, Script | Stored)
        .Property(
            "uv", [](const Mesh& mesh) { return mesh.data_.uvs[0]; },
            [](Mesh& mesh, std::vector<Vector2> values) { mesh.Edit().uvs[0] = std::move(values); }, Script | Stored)
        .Property("colors", ColorsOf, SetColors, Script | Stored)
        .Property(
            "triangles", AllTriangles, [](Mesh& mesh, const Indices& indices) { mesh.Edit().subMeshes = {indices}; },
            Script | Stored)
        .Property("vertexCount", &Mesh::VertexCount)
        .Property("subMeshCount", &Mesh::SubMeshCount)
        .Property("bounds", &Mesh::GetBounds)
        .Method("Clear", &Mesh::Clear)
        .Method("RecalculateNormals", &Mesh::RecalculateNormals);
}

}  // namespace Vessa
