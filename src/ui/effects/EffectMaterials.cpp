/*
 * Builds and shares the materials that draw graphics gray or outlined. A request's saturation is
 * turned into a whole number of steps, which serves as the cache key and is turned back into the
 * value the shader gets. Requests that round to the same step therefore share a material. Both
 * caches live in one `Caches` object, and each utility reads and clears its own part of it.
 */
#include "ui/effects/EffectMaterials.h"

#include <algorithm>
#include <map>

#include "core/helpers/ColorEx.h"
#include "engine/base/Immortal.h"
#include "engine/reflect/Type.h"
#include "engine/ui/graphics/Graphic.h"
#include "world/materials/ShaderManager.h"

namespace {

struct ExParam {
    bool isGray;
    int saturation;
    Color color;
    int width;
    Ref<Material> material;
};

struct Caches {
    std::map<int, Ref<Material>> GrayMat;
    std::vector<ExParam> mats;
};

// With a step of 0.05, a saturation of 0.52 gives 10.4 and so key 11, which `MakeMaterial` turns
// into 0.55. A key has a meaning only together with its step.
int SaturationKey(float saturation, float step) {
    return Math::CeilToInt(Math::Clamp01(saturation) / step);
}

/// Empty when the shader is missing.
Ref<Material> MakeMaterial(std::string_view shaderName, bool gray, int key, float step) {
    const Ref<Shader> shader = ShaderManager::Find(shaderName);
    if (!shader) return nullptr;
    auto material = New<Material>(shader);
    material->SetInt("_Gray", gray ? 1 : 0);
    material->SetFloat("_Saturation", Math::Clamp01(static_cast<float>(key) * step));
    return material;
}

}  // namespace

Ref<Material> UIGrayUtil::GetMat(bool gray, float saturation) {
    if (!gray) return Graphic::DefaultMaterial();
    const int key = SaturationKey(saturation, Similarity);
    auto& materials = Immortal<Caches>().GrayMat;
    // An entry whose material is gone counts as missing and is overwritten below.
    if (const auto found = materials.find(key); found != materials.end() && found->second) return found->second;
    const Ref<Material> material = MakeMaterial(GRAY_SHADER_NAME, true, key, Similarity);
    // The default material is not cached, so the next request looks for the shader again.
    return material ? materials[key] = material : Graphic::DefaultMaterial();
}

void UIGrayUtil::ClearCache() {
    Immortal<Caches>().GrayMat.clear();
}

void UIGrayUtil::Describe(Type<UIGrayUtil>& type) {
    type.Field("Similarity", &Similarity).Function("GetMat", &GetMat).Function("ClearCache", &ClearCache);
}

Ref<Material> UIOutLineExUtil::GetMat(bool gray, float saturation, Color color, int width) {
    const int key = SaturationKey(saturation, Similarity);
    std::vector<ExParam>& mats = Immortal<Caches>().mats;
    // A material that was destroyed leaves the cache, so that the one made in its place is shared again.
    std::erase_if(mats, [](const ExParam& entry) { return !entry.material; });
    // Colours match within a tolerance, which a map's key cannot express, hence the linear search.
    // The match keeps the colour of the request that made it.
    const auto found = std::ranges::find_if(mats, [&](const ExParam& entry) {
        return entry.isGray == gray && entry.saturation == key && entry.width == width &&
               ColorEx::Similar(entry.color, color, Similarity / 5);
    });
    if (found != mats.end()) return found->material;

    Ref<Material> material = MakeMaterial(SHADER_NAME, gray, key, Similarity);
    if (!material) return Graphic::DefaultMaterial();
    material->SetColor("_OutlineColor", color);
    material->SetInt("_OutlineWidth", width);
    mats.push_back({gray, key, color, width, material});
    return material;
}

void UIOutLineExUtil::ClearCache() {
    Immortal<Caches>().mats.clear();
}

void UIOutLineExUtil::Describe(Type<UIOutLineExUtil>& type) {
    type.Field("Similarity", &Similarity).Function("GetMat", &GetMat).Function("ClearCache", &ClearCache);
}
