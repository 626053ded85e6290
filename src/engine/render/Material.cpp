/*
 * Gives a material its shader and offers main colour, texture and placement under whichever
 * property names that shader declares. The accessors pick the name through Choose at each call, so
 * they follow a change of shader.
 */
#include "engine/render/Material.h"

#include "engine/pipeline/ShaderFile.h"

namespace Vessa {
namespace {

/// `preferred` where the shader declares it.
PropertyId Choose(const std::shared_ptr<const ShaderFile>& file, PropertyId preferred, PropertyId other) {
    // Without a shader file the answer is `other`.
    return file && file->defaults.HasProperty(preferred) ? preferred : other;
}

const PropertyId kBaseColor = "_BaseColor", kColor = "_Color";
const PropertyId kBaseMap = "_BaseMap", kMainTex = "_MainTex";
const PropertyId kBaseMapPlacement = "_BaseMap_ST", kMainTexPlacement = "_MainTex_ST";

}  // namespace

Material::Material(const Material& other)
    : Object(other), ShaderValues(other), keywords_(other.keywords_), queue_(other.queue_) {
    // Run again for the copy, so that it holds its own reference to the file whose defaults it
    // points to.
    SetShader(other.shader_);
}

void Material::SetShader(const Ref<Shader>& shader) {
    shader_ = shader;
    file_ = shader ? shader->File() : nullptr;
    // The defaults are a raw pointer into the file, so `file_` has to be held as long as they are
    // in use.
    SetDefaults(file_ ? &file_->defaults : nullptr);
}

Color Material::MainColor() const {
    const PropertyId id = Choose(file_, kBaseColor, kColor);
    return HasProperty(id) ? GetColor(id) : Color::white;
}

void Material::SetMainColor(Color color) {
    SetColor(Choose(file_, kBaseColor, kColor), color);
}

Ref<Texture> Material::MainTexture() const {
    return GetTexture(Choose(file_, kBaseMap, kMainTex));
}

void Material::SetMainTexture(const Ref<Texture>& texture) {
    SetTexture(Choose(file_, kBaseMap, kMainTex), texture);
}

Vector4 Material::MainTexturePlacement() const {
    const Entry* entry = Find(Choose(file_, kBaseMapPlacement, kMainTexPlacement));
    // Scale is in x and y, offset in z and w; this stands for scale 1 without an offset.
    return entry ? entry->numbers : Vector4{1, 1, 0, 0};
}

void Material::SetMainTexturePlacement(Vector4 placement) {
    SetVector(Choose(file_, kBaseMapPlacement, kMainTexPlacement), placement);
}

Vector2 Material::MainTextureOffset() const {
    const Vector4 placement = MainTexturePlacement();
    return {placement.z, placement.w};
}

void Material::SetMainTextureOffset(Vector2 offset) {
    // Both share one vector, so the scale is read first and written back: (2, 2, 0, 0) with offset
    // (0.5, 0) becomes (2, 2, 0.5, 0).
    const Vector2 scale = MainTextureScale();
    SetMainTexturePlacement({scale.x, scale.y, offset.x, offset.y});
}

Vector2 Material::MainTextureScale() const {
    return MainTexturePlacement().XYZ().XY();
}

void Material::SetMainTextureScale(Vector2 scale) {
    const Vector2 offset = MainTextureOffset();
    SetMainTexturePlacement({scale.x, scale.y, offset.x, offset.y});
}

int Material::Queue() const {
    // A negative value means that the material has no queue of its own and the shader's counts.
    if (queue_ >= 0) return queue_;
    return file_ ? file_->queue : RenderQueue::kGeometry;
}

}  // namespace Vessa
