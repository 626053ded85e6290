#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Vessa {

class Sprite;

/// A sliced image stretches only what lies inside the sprite's border; a filled one shows a part of the sprite.
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

/// Shows a sprite, or without one a rectangle of its colour. A sprite's pixel is a unit at 100 pixels per unit.
class Image : public Graphic, public ILayoutElement {
public:
    const Ref<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(const Ref<Sprite>& sprite) { ChangeAll(sprite_, sprite); }
    /// Shown in the sprite's place while it is set.
    void SetOverrideSprite(const Ref<Sprite>& sprite) { ChangeAll(overrideSprite_, sprite); }
    const Ref<Sprite>& ShownSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    ImageType GetImageType() const { return type_; }
    void SetImageType(ImageType type) { ChangeAll(type_, type); }
    /// Not for a sliced image.
    bool PreservesAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { ChangeMesh(preserveAspect_, preserve); }
    /// Enlarges a sliced image's border. A border that does not fit shrinks on all sides alike.
    float BorderScale() const { return borderScale_; }
    void SetBorderScale(float scale) { ChangeAll(borderScale_, scale); }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { ChangeMesh(fillMethod_, method); }
    /// From 0 to 1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { ChangeMesh(fillAmount_, amount > 0 ? Math::Clamp01(amount) : 0); }
    /// The fill grows from the left, from the bottom, or clockwise from the top; reversed, the other way.
    bool IsFillReversed() const { return fillReversed_; }
    void SetFillReversed(bool reversed) { ChangeMesh(fillReversed_, reversed); }

    /// Gives the rectangle the sprite's size.
    void SetNativeSize();
    Ref<Texture> MainTexture() const override;
    LayoutSize Measure(int axis) override;

    static void Describe(Type<Image>& type);

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    float UnitsPerPixel() const;
    Vector2 NativeSize() const;
    /// The border's widths in units, at the lower left and at the upper right.
    std::array<Vector2, 2> Border() const;
    Rect DrawnArea() const;
    void AddSlices(UiMesh& mesh) const;
    void AddFilled(const UiQuad& quad, const Rect& area, UiMesh& mesh) const;

    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    float borderScale_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool fillReversed_ = false;
};

}  // namespace Vessa
