#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/gpu/MeshData.h"
#include "engine/math/Geometry.h"
#include "engine/object/Object.h"

namespace Vessa {

class GpuMesh;
class Mesh;

struct CombineInstance {
    Ref<Mesh> mesh;
    Matrix4x4 transform;
    int subMeshIndex = 0;
};

/// Triangles to draw. They reach the graphics device when first drawn after a change; a mesh with an index that names
/// no vertex is logged then, and not drawn.
///
/// Built in, centred and of size 1: "Cube", "Sphere", "Quad" (facing -z), "Capsule" and "Cylinder" (2 high), and
/// "Plane" (10 by 10, facing up).
class Mesh : public Object {
public:
    explicit Mesh(MeshData data = {});
    ~Mesh() override;

    const MeshData& Data() const { return data_; }
    /// For a change. Ask again for each later one.
    MeshData& Edit();
    void Clear() { Edit().Clear(); }

    int VertexCount() const { return static_cast<int>(data_.positions.size()); }
    int SubMeshCount() const { return static_cast<int>(data_.subMeshes.size()); }
    /// Follows the vertices.
    const Bounds& GetBounds() const;
    /// Smooth across shared vertices.
    void RecalculateNormals();
    /// Becomes one sub-mesh of all the parts. Parts without a mesh are left out.
    void CombineMeshes(std::span<const CombineInstance> parts);

    /// Rises with every change.
    std::uint32_t Version() const { return version_; }
    /// Null when it cannot be drawn.
    const GpuMesh* Upload() const;

    static void Describe(Type<Mesh>& type);

private:
    MeshData data_;
    std::uint32_t version_ = 1;
    mutable std::optional<Bounds> bounds_;
    mutable std::unique_ptr<GpuMesh> gpu_;
    mutable std::uint32_t uploadedVersion_ = 0;
};

}  // namespace Vessa
