#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/gpu/DrawState.h"
#include "engine/gpu/GpuProgram.h"
#include "engine/render/ShaderValues.h"

namespace Vessa {

/// A pass compiled for one choice of keywords.
class ShaderVariant {
public:
    struct Input {
        GpuProgram::Uniform* uniform;
        PropertyId id;
        /// For "<texture>_TexelSize": that texture.
        std::optional<PropertyId> sizeOf;
    };

    ShaderVariant(const std::string& vertexSource, const std::string& fragmentSource);

    GpuProgram program;
    /// The uniforms that take properties.
    std::vector<Input> inputs;
    // These change with every object; null when the program does not read them.
    GpuProgram::Uniform* toWorld = nullptr;
    GpuProgram::Uniform* lightMask = nullptr;
};

/// One way of drawing a shader's triangles.
class ShaderPass {
public:
    static constexpr std::size_t kMaxKeywords = 32;

    /// A part of the state that a property supplies.
    struct DrivenState {
        void (*set)(DrawState& state, int value);
        PropertyId property;
    };

    ShaderPass() = default;
    ShaderPass(ShaderPass&&) = default;
    ShaderPass& operator=(ShaderPass&&) = default;

    PropertyId tag;
    int lod = 0;
    DrawState state;
    std::vector<DrivenState> drivenStates;
    /// Unless the file says how alpha blends, that follows from how the colour does.
    bool statesAlphaBlend = false;
    std::vector<PropertyId> keywords;
    std::string vertexSource;
    std::string fragmentSource;

    /// Bit i of `enabledKeywords` stands for `keywords[i]`. Null when it does not compile, which is logged once.
    ShaderVariant* Variant(std::uint32_t enabledKeywords, std::string_view shaderName) const;

private:
    mutable std::map<std::uint32_t, std::unique_ptr<ShaderVariant>> variants_;
};

}  // namespace Vessa
