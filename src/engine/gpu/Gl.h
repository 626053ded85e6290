#pragma once

// For this room's .cpp files only.
#include <array>

#include <GLES3/gl3.h>

namespace Vessa::Gl {

/// The order of the inputs in Prelude.glsl.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv0 };

/// Textures are made and changed on this unit, which no program samples.
inline constexpr int kScratchUnit = 15;

/// What is bound now, so that nothing is bound twice.
struct Bindings {
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint framebuffer = 0;
    std::array<GLuint, kScratchUnit + 1> textures = {};
};
inline Bindings bound;

/// `table[value]`, or its first entry for a value that is not listed.
template <class Enum, std::size_t N>
GLenum Translate(const GLenum (&table)[N], Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return table[index < N ? index : 0];
}

}  // namespace Vessa::Gl
