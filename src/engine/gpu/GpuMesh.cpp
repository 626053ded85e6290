/*
 * Uploads a mesh's vertices and indices into GL buffers and draws ranges of its triangles. Write
 * binds the vertex array, then packs the attributes into one buffer and the sub-meshes into
 * another. The index starts kept from that let Draw clip a request and turn it into a byte offset.
 * Gl::bound records the vertex array in use across meshes, so Bind can skip a repeated call.
 */
#include "engine/gpu/GpuMesh.h"

#include <algorithm>
#include <utility>

#include "engine/gpu/Gl.h"
#include "engine/gpu/Gpu.h"

namespace Vessa {
namespace {

struct Stream {
    GLuint attribute;
    GLint components;
    GLenum type;
    const void* data;
    /// 0 when the mesh lacks it.
    GLsizeiptr size;
};

template <class T>
Stream StreamOf(const MeshData& mesh, const std::vector<T>& values, GLuint attribute) {
    // Colours go as four bytes, everything else as floats: a type of 8 bytes gives 8 / 4 = 2
    // components.
    constexpr bool isColor = std::is_same_v<T, Color32>;
    return {attribute, isColor ? 4 : sizeof(T) / sizeof(float), isColor ? GL_UNSIGNED_BYTE : GL_FLOAT, values.data(),
            mesh.Has(values) ? static_cast<GLsizeiptr>(values.size() * sizeof(T)) : 0};
}

/// GL takes an offset into a buffer as a pointer.
const void* AsPointer(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

GpuMesh::GpuMesh() {
    Gpu::Start();
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    ++Gpu::counters.objectsHeld;
}

GpuMesh::~GpuMesh() {
    --Gpu::counters.objectsHeld;
    if (!Gpu::IsRunning()) return;
    // GL falls back to vertex array 0 and may hand the name out again. A stale record would make
    // Bind skip a new mesh that got it.
    if (Gl::bound.vertexArray == vertexArray_) Gl::bound.vertexArray = 0;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::Bind() const {
    if (std::exchange(Gl::bound.vertexArray, vertexArray_) != vertexArray_) glBindVertexArray(vertexArray_);
}

void GpuMesh::Write(const MeshData& data) {
    // A mesh that changed once will change again.
    const GLenum usage = starts_.empty() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // The attribute pointers and the index buffer binding belong to the bound vertex array;
    // without this, another mesh's would be overwritten.
    Bind();
    WriteVertices(data, usage);
    WriteIndices(data, usage);
}

void GpuMesh::WriteVertices(const MeshData& data, unsigned usage) {
    const Stream streams[] = {
        StreamOf(data, data.positions, Gl::kPosition), StreamOf(data, data.normals, Gl::kNormal),
        StreamOf(data, data.colors, Gl::kColor),       StreamOf(data, data.uvs[0], Gl::kUv0),
        StreamOf(data, data.uvs[1], Gl::kUv0 + 1),     StreamOf(data, data.uvs[2], Gl::kUv0 + 2),
        StreamOf(data, data.uvs[3], Gl::kUv0 + 3),
    };
    GLsizeiptr total = 0;
    for (const Stream& stream : streams) total += stream.size;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, total, nullptr, usage);

    GLintptr offset = 0;
    for (const Stream& stream : streams) {
        // An earlier Write may have enabled the attribute, with an offset that no longer fits the
        // buffer.
        if (stream.size == 0) {
            glDisableVertexAttribArray(stream.attribute);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, offset, stream.size, stream.data);
        glVertexAttribPointer(stream.attribute, stream.components, stream.type, stream.type != GL_FLOAT, 0,
                              AsPointer(offset));
        glEnableVertexAttribArray(stream.attribute);
        offset += stream.size;
    }
}

void GpuMesh::WriteIndices(const MeshData& data, unsigned usage) {
    constexpr GLsizeiptr kIndexSize = sizeof(std::uint32_t);
    // Sub-meshes of 6 and 3 indices give {0, 6, 9}, so the second is uploaded at byte 24.
    starts_.assign(1, 0);
    for (const auto& indices : data.subMeshes) starts_.push_back(starts_.back() + indices.size());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, starts_.back() * kIndexSize, nullptr, usage);
    for (std::size_t i = 0; i < data.subMeshes.size(); ++i) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, starts_[i] * kIndexSize, std::ssize(data.subMeshes[i]) * kIndexSize,
                        data.subMeshes[i].data());
    }
}

void GpuMesh::Draw(int subMesh, std::uint32_t firstIndex, std::uint32_t indexCount) const {
    if (subMesh < 0 || subMesh + 1 >= std::ssize(starts_)) return;
    const std::uint32_t available = starts_[subMesh + 1] - starts_[subMesh];
    // This also keeps the subtraction below from wrapping. With starts {0, 6, 9}, asking for 100
    // indices of sub-mesh 1 from index 1 draws min(100, 3 - 1) = 2 of them, from byte 28.
    if (firstIndex >= available) return;
    Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(std::min(indexCount, available - firstIndex)), GL_UNSIGNED_INT,
                   AsPointer((starts_[subMesh] + firstIndex) * sizeof(std::uint32_t)));
    ++Gpu::counters.drawCalls;
}

}  // namespace Vessa
