/*
 * Creates shaders from text, finds them by name, and picks the passes to draw with. Parse enters
 * each shader in a shared table that Find consults before the built-in assets. The table holds
 * weak handles, so it does not keep a shader alive.
 */
#include "engine/render/Shader.h"

#include <algorithm>

#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/pipeline/ShaderFile.h"

namespace Vessa {
namespace {

struct ShaderState {
    StringMap<Weak<Shader>> byName;
    ShaderValues globals;
    KeywordSet globalKeywords;
};

}  // namespace

Shader::Shader(std::shared_ptr<const ShaderFile> file) : file_(std::move(file)) {}

Ref<Shader> Shader::Parse(std::string_view text, std::string name) {
    auto shader = New<Shader>(std::make_shared<const ShaderFile>(ShaderFile::Parse(text)));
    // A name stated in the text wins over the argument.
    if (!shader->file_->name.empty()) name = shader->file_->name;
    shader->SetName(std::move(name));
    Immortal<ShaderState>().byName[shader->Name()] = shader;
    return shader;
}

Ref<Shader> Shader::Find(std::string_view name) {
    const auto& byName = Immortal<ShaderState>().byName;
    const auto found = byName.find(name);
    // An entry whose shader is gone locks to null and falls through to the built-in one.
    const Ref<Shader> loaded = found == byName.end() ? nullptr : found->second.Lock();
    return loaded ? loaded : BuiltinAssets::Load<Shader>(name);
}

ShaderValues& Shader::Globals() {
    return Immortal<ShaderState>().globals;
}

KeywordSet& Shader::GlobalKeywords() {
    return Immortal<ShaderState>().globalKeywords;
}

int Shader::Queue() const {
    return file_->queue;
}

// Needs at least one pass, sorted from highest lod to lowest. With lods 300, 300, 100, a maximum
// of 200 gives the last pass; a maximum of 50 is raised to 100 and gives the same.
std::span<const ShaderPass> Shader::Passes() const {
    const std::vector<ShaderPass>& passes = file_->passes;
    const int limit = std::max(globalMaximumLod_, passes.back().lod);
    const auto first = std::ranges::find_if(passes, [&](const ShaderPass& pass) { return pass.lod <= limit; });
    return {first, std::find_if(first, passes.end(), [&](const ShaderPass& pass) { return pass.lod != first->lod; })};
}

}  // namespace Vessa
