#pragma once

#include "engine/gpu/MeshData.h"

namespace Vessa {

/// A mesh on the graphics device.
class GpuMesh {
public:
    GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    ~GpuMesh();

    /// The indices must be valid.
    void Write(const MeshData& data);
    /// With the program and state that are set. What lies outside the mesh is left out.
    void Draw(int subMesh, std::uint32_t firstIndex, std::uint32_t indexCount) const;

private:
    void Bind() const;
    void WriteVertices(const MeshData& data, unsigned usage);
    void WriteIndices(const MeshData& data, unsigned usage);

    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    /// Where each sub-mesh starts, and where the last one ends.
    std::vector<std::uint32_t> starts_;
};

}  // namespace Vessa
