/*
 * Compiles a pass's GLSL and sorts the uniforms it uses. `Variant` builds a program for a set of
 * enabled keywords when it is first asked for, and keeps it in `variants_`; the constructor of
 * `ShaderVariant` sets the two uniforms that change with each object apart from those that take
 * properties.
 */
#include "engine/pipeline/ShaderPass.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Vessa {

ShaderVariant::ShaderVariant(const std::string& vertexSource, const std::string& fragmentSource)
    : program(vertexSource, fragmentSource) {
    constexpr std::string_view kSizeEnding = "_TexelSize";
    for (GpuProgram::Uniform& uniform : program.Uniforms()) {
        const std::string_view name = uniform.name;
        if (name == "uToWorld") {
            toWorld = &uniform;
        } else if (name == "uLightMask") {
            lightMask = &uniform;
        } else {
            Input& input = inputs.emplace_back(Input{&uniform, name});
            // "_MainTex_TexelSize" has 18 characters, 10 of them the ending, so `sizeOf` becomes
            // "_MainTex".
            if (name.ends_with(kSizeEnding)) input.sizeOf = name.substr(0, name.size() - kSizeEnding.size());
        }
    }
}

ShaderVariant* ShaderPass::Variant(std::uint32_t enabledKeywords, std::string_view shaderName) const {
    const auto [entry, isNew] = variants_.try_emplace(enabledKeywords);
    // A failed compile leaves the null that `try_emplace` put in, so later calls return it without
    // a new attempt or message.
    if (!isNew) return entry->second.get();

    // GLSL wants `#version` ahead of all other code, so the defines follow it. With three
    // keywords, a mask of 5 (binary 101) defines the first and the third.
    std::string head = "#version 300 es\n";
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (enabledKeywords >> i & 1) head += "#define " + keywords[i].Name() + " 1\n";
    }
    try {
        entry->second = std::make_unique<ShaderVariant>(head + vertexSource, head + fragmentSource);
    } catch (const Error& error) {
        Log::Error(Format("The shader \"{0}\" does not compile: {1}", shaderName, error.what()));
    }
    return entry->second.get();
}

}  // namespace Vessa
