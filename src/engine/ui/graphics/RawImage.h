#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Vessa {

/// Shows any texture, such as a render texture or a downloaded picture.
class RawImage : public Graphic {
public:
    Ref<Texture> MainTexture() const override { return texture_; }
    const Ref<Texture>& GetTexture() const { return texture_; }
    void SetTexture(const Ref<Texture>& texture);
    /// The part that is shown, in texture coordinates.
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { ChangeMesh(uvRect_, uv); }

    /// Gives the rectangle a unit for each pixel that is shown.
    void SetNativeSize();

    static void Describe(Type<RawImage>& type);

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Vessa
