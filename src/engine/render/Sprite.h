#pragma once

#include "engine/render/Texture2D.h"

namespace Vessa {

/// A rectangle of a texture, for images and sprite renderers.
class Sprite : public Object {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    static Ref<Sprite> Create(const Ref<Texture2D>& texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});

    const Ref<Texture2D>& GetTexture() const { return texture_; }
    /// In pixels. A sprite that was given an empty rectangle covers its whole texture.
    Rect GetRect() const;
    /// The same in texture coordinates.
    Rect UvRect() const;
    /// As a share of the rectangle.
    Vector2 Pivot() const { return pivot_; }
    /// Above 0.
    float PixelsPerUnit() const { return pixelsPerUnit_ > 0 ? pixelsPerUnit_ : kDefaultPixelsPerUnit; }
    /// The edges that a sliced image does not stretch, in pixels: left, bottom, right, top.
    Vector4 Border() const { return border_; }
    /// In units, around the pivot.
    Rect LocalRect() const;

    static void Describe(Type<Sprite>& type);

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_ = {0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    Vector4 border_;
};

}  // namespace Vessa
