/*
 * Describes a rectangle of a texture as something to draw: which part of the image it covers, and
 * how large it is around its pivot. Both UvRect and LocalRect start from GetRect, so they agree on
 * the area.
 */
#include "engine/render/Sprite.h"

#include "engine/reflect/Type.h"

namespace Vessa {

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                           Vector4 border) {
    auto sprite = New<Sprite>();
    sprite->texture_ = texture;
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

Rect Sprite::GetRect() const {
    // An unset rectangle stands for the whole texture.
    return rect_ == Rect() && texture_ ? Rect::MinMax({}, texture_->Size()) : rect_;
}

Rect Sprite::UvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    const Rect rect = GetRect();
    const Vector2 size = texture_->Size();
    // For a 256 by 128 texture, the pixel rectangle 64, 32, 64, 64 becomes 0.25, 0.25, 0.25, 0.5.
    return {rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
}

Rect Sprite::LocalRect() const {
    const Vector2 size = GetRect().Size() / PixelsPerUnit();
    // The pivot is a fraction of the size and lands on the origin: 200 by 100 pixels at 100 per
    // unit with pivot 0.5, 0.5 gives -1, -0.5, 2, 1.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void Sprite::Describe(Type<Sprite>& type) {
    type.Field("texture", &Sprite::texture_, Script | ReadOnly | Stored)
        .Property(
            "rect", &Sprite::GetRect, [](Sprite& sprite, Rect rect) { sprite.rect_ = rect; },
            Script | ReadOnly | Stored)
        .Field("pivot", &Sprite::pivot_, Script | ReadOnly | Stored)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_, Script | ReadOnly | Stored)
        .Field("border", &Sprite::border_, Script | ReadOnly | Stored)
        .Function("Create", &Sprite::Create)
        .Defaults(Rect(), Vector2{0.5f, 0.5f}, kDefaultPixelsPerUnit, Vector4());
}

}  // namespace Vessa
