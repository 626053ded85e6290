/*
 * Answers shader lookups from two tables, one by the requested string and one by the shader's own
 * name, and loads only when both miss. A loaded shader goes into both.
 */
#include "world/materials/ShaderManager.h"

#include "core/logging/Logger.h"
#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/reflect/Type.h"
#include "streaming/resources/ResourceManager.h"

namespace {

// `Find` unpacks these by position. Both have the same type, so swapping them would still compile.
struct ShaderCache {
    StringMap<Ref<Shader>> shaderNameDic;
    StringMap<Ref<Shader>> shaderDic;
};

Ref<Shader> LookUp(const StringMap<Ref<Shader>>& shaders, std::string_view key) {
    const auto found = shaders.find(key);
    return found == shaders.end() ? nullptr : found->second;
}

Ref<Shader> Load(std::string_view shaderAsset) {
    using Tessel::ResourceManager;
    const Ref<Shader> asset =
        ResourceManager::IsInited() ? Cast<Shader>(ResourceManager::LoadAsset<Object>(shaderAsset)) : nullptr;
    // Reached when the resource manager is not ready, has no such asset, or gives something other
    // than a shader.
    return asset ? asset : Shader::Find(shaderAsset);
}

}  // namespace

Ref<Shader> ShaderManager::Find(std::string_view shaderAsset) {
    auto& [shaderNameDic, shaderDic] = Immortal<ShaderCache>();
    if (Ref<Shader> byPath = LookUp(shaderDic, shaderAsset)) return byPath;
    if (Ref<Shader> byName = LookUp(shaderNameDic, shaderAsset)) return byName;

    Ref<Shader> shader = Load(shaderAsset);
    if (!shader) {
        Logger::LogError(Format("shader is null : {0}", shaderAsset));
        // A miss is not stored, so a later call tries again, for example once the resource manager
        // is ready.
        return nullptr;
    }
    shaderNameDic[shader->Name()] = shader;
    shaderDic[std::string(shaderAsset)] = shader;
    return shader;
}

void ShaderManager::Describe(Type<ShaderManager>& type) {
    type.Function("Find", &ShaderManager::Find);
}
