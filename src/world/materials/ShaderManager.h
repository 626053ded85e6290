#pragma once

#include "engine/Vocabulary.h"
#include "engine/render/Shader.h"

/// Finds shaders, and keeps them for the whole run.
class ShaderManager {
public:
    /// By an asset path or a shader's name. Logs an error and gives nothing when there is none.
    static Ref<Shader> Find(std::string_view shaderAsset);

    static void Describe(Type<ShaderManager>& type);
};
