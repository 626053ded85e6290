/*
 * Compiles and links a vertex and a fragment shader, then lists the uniforms that can be set one
 * by one. Construction fixes what stays the same: the texture unit of each 2D sampler and the
 * binding points of the shared blocks. After that, callers put the program in use and pass values
 * to Set, which picks the GL call by the uniform's type. Gl::bound records the program in use, so
 * Use can skip a repeated call.
 */
#include "engine/gpu/GpuProgram.h"

#include <utility>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/gpu/Gl.h"
#include "engine/gpu/Gpu.h"
#include "engine/gpu/GpuTexture.h"

namespace Vessa {
namespace {

constexpr GLsizei kMaxLogLength = 2048;
constexpr GLsizei kMaxNameLength = 256;

void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // GL keeps an attached shader until its program lets go of it, so this can run on success as
    // well as on failure.
    const ScopeExit release([&] { glDeleteShader(shader); });
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[kMaxLogLength] = {};
        glGetShaderInfoLog(shader, kMaxLogLength, nullptr, log);
        throw Error(std::string(Trim(log)));
    }
    glAttachShader(program, shader);
}

void Link(GLuint program) {
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char log[kMaxLogLength] = {};
    glGetProgramInfoLog(program, kMaxLogLength, nullptr, log);
    throw Error(std::string(Trim(log)));
}

}  // namespace

GpuProgram::GpuProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    Gpu::Start();
    name_ = glCreateProgram();
    // The destructor does not run when a constructor throws, so the name is deleted here. The
    // counter goes up last and stays in balance.
    try {
        AttachStage(name_, GL_VERTEX_SHADER, vertexSource);
        AttachStage(name_, GL_FRAGMENT_SHADER, fragmentSource);
        Link(name_);
        FindUniforms();
    } catch (const Error&) {
        glDeleteProgram(name_);
        throw;
    }
    // A block's place in kBlockNames becomes its binding point: View 0, Lighting 1. A program that
    // does not use a block has no index for it.
    for (GLuint block = 0; block < std::size(Gpu::kBlockNames); ++block) {
        const GLuint index = glGetUniformBlockIndex(name_, Gpu::kBlockNames[block]);
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(name_, index, block);
    }
    ++Gpu::counters.objectsHeld;
}

GpuProgram::~GpuProgram() {
    --Gpu::counters.objectsHeld;
    if (Gl::bound.program == name_) Gl::bound.program = 0;
    if (Gpu::IsRunning()) glDeleteProgram(name_);
}

void GpuProgram::FindUniforms() {
    // The glUniform1i call below writes to the program in use.
    Use();
    GLint count = 0;
    glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
    int units = 0;
    for (GLint index = 0; index < count; ++index) {
        char name[kMaxNameLength] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name_, index, kMaxNameLength, nullptr, &size, &type, name);
        Uniform uniform{name, glGetUniformLocation(name_, name), type};
        // Members of uniform blocks have no location; their values come from the block's buffer.
        if (uniform.location < 0) continue;
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
            // Units run from 0 to 14, so a sixteenth sampler raises the error.
            if (units == GpuTexture::kUnits) throw Error("it samples too many textures");
            uniform.textureUnit = units++;
            glUniform1i(uniform.location, uniform.textureUnit);
        }
        uniforms_.push_back(std::move(uniform));
    }
}

void GpuProgram::Use() const {
    if (std::exchange(Gl::bound.program, name_) != name_) glUseProgram(name_);
}

void GpuProgram::Set(Uniform& uniform, Vector4 value) {
    // The value is remembered before it is sent. With another program in use it would go astray,
    // and later calls with the same value would be skipped.
    if (std::exchange(uniform.value, value) == value) return;
    switch (uniform.type) {
        case GL_FLOAT: return glUniform1f(uniform.location, value.x);
        case GL_FLOAT_VEC2: return glUniform2f(uniform.location, value.x, value.y);
        case GL_FLOAT_VEC3: return glUniform3f(uniform.location, value.x, value.y, value.z);
        case GL_FLOAT_VEC4: return glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
        case GL_BOOL:
        case GL_INT: return glUniform1i(uniform.location, Math::ToInt(value.x));
        default: return;
    }
}

void GpuProgram::Set(const Uniform& uniform, const Matrix4x4& value) {
    // Matrices are not compared with the last one, so each call uploads. GL_FALSE means that the
    // data is already in column order.
    if (uniform.type == GL_FLOAT_MAT4) glUniformMatrix4fv(uniform.location, 1, GL_FALSE, value.Data());
}

}  // namespace Vessa
