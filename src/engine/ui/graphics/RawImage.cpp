/*
 * Draws a texture as one quad over the whole rectangle, showing just the part that uvRect_
 * selects.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/reflect/Type.h"
#include "engine/render/Texture.h"

namespace Vessa {

void RawImage::SetTexture(const Ref<Texture>& texture) {
    if (Change(texture_, texture)) SetMaterialDirty();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    // With both anchors at one point the size delta is the size itself. A 256 by 128 texture with
    // a UV size of 0.5 by 1 gives 128 by 128 units.
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(texture_->Size() * uvRect_.Size());
}

void RawImage::OnPopulateMesh(UiMesh& mesh) {
    mesh.AddQuad(GetRectTransform().GetRect(), uvRect_, Color32::From(GetColor()));
}

void RawImage::Describe(Type<RawImage>& type) {
    type.Property("texture", &RawImage::GetTexture, &RawImage::SetTexture, Stored | Script)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect, Stored | Script)
        .Method("SetNativeSize", &RawImage::SetNativeSize);
}

}  // namespace Vessa
