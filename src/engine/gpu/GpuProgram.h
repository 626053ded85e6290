#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"

namespace Vessa {

/// A linked pair of shader stages. It remembers its uniforms' values, so setting one again costs nothing.
class GpuProgram {
public:
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
        /// Of a sampler; else -1.
        int textureUnit = -1;
        Vector4 value;
    };

    /// Raises an `Error` with the compiler's words.
    GpuProgram(const std::string& vertexSource, const std::string& fragmentSource);
    GpuProgram(const GpuProgram&) = delete;
    ~GpuProgram();

    /// Those that it reads, outside the shared blocks.
    std::span<Uniform> Uniforms() { return uniforms_; }

    /// Comes before the values.
    void Use() const;
    /// A number or a vector, from as many components as it has.
    static void Set(Uniform& uniform, Vector4 value);
    static void Set(const Uniform& uniform, const Matrix4x4& value);

private:
    void FindUniforms();

    unsigned name_ = 0;
    std::vector<Uniform> uniforms_;
};

}  // namespace Vessa
