/*
 * Draws a sprite as one quad. AddDraws gathers all that the vertices depend on into a Look and
 * rebuilds the mesh only when that differs from the last one built; texture and material travel
 * with the draw instead. FlippedRect serves both the quad and the bounds, so the two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

const PropertyId kMainTex = "_MainTex";

}  // namespace

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(BuiltinAssets::Load<Material>("DefaultSprite"));
    receiveShadows = false;
}

Rect SpriteRenderer::FlippedRect() const {
    const Rect rect = sprite ? sprite->LocalRect() : Rect();
    const Vector2 flip = {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    // The edges are negated but not swapped: x from -1 to 3 becomes 1 to -3. The negative size is
    // what mirrors the image.
    return Rect::MinMax(rect.Min() * flip, rect.Max() * flip);
}

Bounds SpriteRenderer::GetBounds() const {
    const Rect rect = FlippedRect();
    // A flipped rectangle would otherwise give negative extents.
    return Bounds{Vector3::From(rect.Center()), Abs(Vector3::From(rect.Size()))}.Transformed(
        GetTransform().LocalToWorld());
}

void SpriteRenderer::AddDraws(DrawList& draws) {
    if (!sprite) return;
    const Look look{FlippedRect(), sprite->UvRect(), Color32::From(color)};
    if (!quad_ || look != built_) {
        if (!quad_) quad_ = New<Mesh>();
        built_ = look;
        MeshData& data = quad_->Edit();
        data.Clear();
        for (const Vector2 corner : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
            data.positions.push_back(Vector3::From(look.rect.Min() + look.rect.Size() * corner));
            data.normals.push_back(Vector3::back);
            data.colors.push_back(look.color);
            data.uvs[0].push_back(look.uvRect.Min() + look.uvRect.Size() * corner);
        }
        data.subMeshes = {{0, 1, 2, 0, 2, 3}};
    }
    values_ = PropertyBlock();
    values_.SetTexture(kMainTex, sprite->GetTexture());
    // The draw takes addresses, so the quad and the values are members that outlive this call.
    draws.Add({quad_.Get(), SharedMaterial().Get(), &values_});
}

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite, Script | Stored)
        .Field("color", &SpriteRenderer::color, Script | Stored)
        .Field("flipX", &SpriteRenderer::flipX, Script | Stored)
        .Field("flipY", &SpriteRenderer::flipY, Script | Stored);
}

}  // namespace Vessa
