#pragma once

#include "engine/render/Shader.h"

namespace Vessa {

/// A shader with values and keywords. A property that was not set has the shader's default. Without a shader it draws
/// in magenta. `New<Material>(*other)` makes a copy. Built in: "DefaultMaterial" (lit, white) and "DefaultSky".
class Material : public Object, public ShaderValues {
public:
    explicit Material(const Ref<Shader>& shader = nullptr) { SetShader(shader); }
    Material(const Material& other);

    const Ref<Shader>& GetShader() const { return shader_; }
    /// The values that were set stay.
    void SetShader(const Ref<Shader>& shader);

    // The main colour is "_BaseColor" where the shader has that, else "_Color"; the main texture is "_BaseMap" or
    // "_MainTex" likewise.
    Color MainColor() const;
    void SetMainColor(Color color);
    Ref<Texture> MainTexture() const;
    void SetMainTexture(const Ref<Texture>& texture);
    Vector2 MainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);
    Vector2 MainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);

    void SetKeyword(PropertyId keyword, bool enabled) { keywords_.Set(keyword, enabled); }
    void EnableKeyword(PropertyId keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(PropertyId keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(PropertyId keyword) const { return keywords_.Has(keyword); }

    /// The shader's, unless one of 0 or more was set.
    int Queue() const;
    void SetQueue(int queue) { queue_ = queue; }

    static void Describe(Type<Material>& type);

private:
    /// Scale in x and y, offset in z and w.
    Vector4 MainTexturePlacement() const;
    void SetMainTexturePlacement(Vector4 placement);

    Ref<Shader> shader_;
    /// Holds the defaults, even if the shader is destroyed.
    std::shared_ptr<const ShaderFile> file_;
    KeywordSet keywords_;
    int queue_ = -1;
};

}  // namespace Vessa
