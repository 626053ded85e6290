#pragma once

#include <span>

#include "engine/base/EmbeddedFile.h"
#include "engine/pipeline/ShaderPass.h"

namespace Vessa {

/// The files of engine/shaders.
std::span<const EmbeddedFile> EmbeddedShaders();

/// What a shader's text says.
struct ShaderFile {
    std::string name;
    int queue = 0;
    /// A texture's entry holds no texture: its numbers are the colour that stands in for a missing one.
    ShaderValues defaults;
    /// From the highest level of detail to the lowest; never empty.
    std::vector<ShaderPass> passes;

    /// Raises an `Error` that names the line of a mistake.
    static ShaderFile Parse(std::string_view text);
};

}  // namespace Vessa
