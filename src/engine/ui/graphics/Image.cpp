/*
 * Builds the mesh of a picture in one of three ways: a single quad, nine slices that keep the
 * border's proportions, or a quad cut down to a fill amount. OnPopulateMesh chooses between them.
 * Sizes come from the shown sprite, converted from its pixels to canvas units, and the same
 * figures serve the layout. Without a sprite the image is a plain coloured rectangle.
 */
#include "engine/ui/graphics/Image.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"

namespace Vessa {
namespace {

/// The part of the quad between two directions from `center`: turns clockwise from the top, at most half a turn apart.
void AddSector(const UiQuad& quad, Vector2 center, float from, float to, UiMesh& mesh) {
    // Skips the half that a radial fill does not reach: for 0.3 the second half would run from 0.5
    // to 0.3.
    if (to <= from) return;
    const auto clockwise = [](float turns) {
        // This is the normal of the cut, a quarter turn clockwise from the direction itself. From
        // 0 to 0.25 the normals are (1, 0) and, negated, (0, 1), which leaves the upper right
        // quarter.
        return Vector2{std::cos(turns * 2 * Math::kPi), -std::sin(turns * 2 * Math::kPi)};
    };
    std::vector<UiVertex> polygon(quad.begin(), quad.end());
    CutPolygon(polygon, center, clockwise(from));
    CutPolygon(polygon, center, -clockwise(to));
    mesh.AddFan(polygon);
}

}  // namespace

Ref<Texture> Image::MainTexture() const {
    return ShownSprite() ? ShownSprite()->GetTexture() : nullptr;
}

float Image::UnitsPerPixel() const {
    // Needs a shown sprite; callers check first. A sprite with twice the default density gives
    // 0.5, so 64 of its pixels take 32 units.
    return Sprite::kDefaultPixelsPerUnit / ShownSprite()->PixelsPerUnit();
}

Vector2 Image::NativeSize() const {
    return ShownSprite() ? ShownSprite()->GetRect().Size() * UnitsPerPixel() : Vector2();
}

std::array<Vector2, 2> Image::Border() const {
    if (!ShownSprite()) return {};
    const Vector4 border = ShownSprite()->Border() * (UnitsPerPixel() * borderScale_);
    // The first vector holds the borders at the minimum x and y, the second those at the maximum.
    // The border scale affects these but not the native size.
    return {{{border.x, border.y}, {border.z, border.w}}};
}

void Image::SetNativeSize() {
    if (!ShownSprite()) return;
    RectTransform& rect = GetRectTransform();
    // Bringing the anchors together makes the size delta the whole size, whatever the parent's
    // size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(NativeSize());
}

LayoutSize Image::Measure(int axis) {
    const auto [before, after] = Border();
    // A sliced image asks only for room for its borders: 10 and 14 units make 24.
    return {0, (type_ == ImageType::Sliced ? before + after : NativeSize())[axis]};
}

Rect Image::DrawnArea() const {
    const Rect area = GetRectTransform().GetRect();
    const Vector2 native = NativeSize();
    if (!preserveAspect_ || native.x <= 0 || native.y <= 0) return area;
    // The largest size that fits: 50 by 50 in 200 by 100 is scaled by min(4, 2) to 100 by 100. Its
    // pivot stays at the local origin, so a centred pivot puts the corner at (-50, -50).
    const Vector2 size = native * std::min(area.width / native.x, area.height / native.y);
    const Vector2 corner = -size * GetRectTransform().Pivot();
    return Rect::MinMax(corner, corner + size);
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    const Vector2 size = GetRectTransform().Size();
    if (size.x <= 0 || size.y <= 0) return;
    // Slices fill the whole rectangle, so preserveAspect has no effect on them.
    if (type_ == ImageType::Sliced && ShownSprite()) return AddSlices(mesh);

    const Rect area = DrawnArea();
    const Rect uv = ShownSprite() ? ShownSprite()->UvRect() : Rect{0, 0, 1, 1};
    const UiQuad quad = MakeQuad(area, uv, Color32::From(GetColor()));
    if (type_ == ImageType::Filled && fillAmount_ < 1) return AddFilled(quad, area, mesh);
    mesh.AddQuad(quad);
}

void Image::AddSlices(UiMesh& mesh) const {
    const Sprite& sprite = *ShownSprite();
    const Rect area = GetRectTransform().GetRect(), uv = sprite.UvRect();
    const auto [before, after] = Border();
    // Borders too large for the rectangle shrink by one factor on both axes: 30 and 30 in a width
    // of 40 become 20 each. Zero borders divide to infinity, which leaves 1.
    const float fit = std::min({1.0f, area.width / (before + after).x, area.height / (before + after).y});
    const Vector2 texel{uv.width / sprite.GetRect().width, uv.height / sprite.GetRect().height};
    const Vector4 border = sprite.Border();

    const Vector2 cuts[] = {area.Min(), area.Min() + before * fit, area.Max() - after * fit, area.Max()};
    // These cuts ignore the fit, so a shrunken border still shows its whole part of the texture.
    const Vector2 uvCuts[] = {uv.Min(), uv.Min() + Vector2{border.x, border.y} * texel,
                              uv.Max() - Vector2{border.z, border.w} * texel, uv.Max()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const auto slice = [&](const Vector2* at) {
                return Rect::MinMax({at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y});
            };
            const Rect part = slice(cuts);
            // Drops slices without area, such as the middle when the borders meet.
            if (part.width > 0 && part.height > 0) mesh.AddQuad(part, slice(uvCuts), Color32::From(GetColor()));
        }
    }
}

void Image::AddFilled(const UiQuad& quad, const Rect& area, UiMesh& mesh) const {
    if (fillAmount_ <= 0) return;
    // Reversed, the fill starts late and ends at 1: an amount of 0.25 covers 0.75 to 1.
    const float from = fillReversed_ ? 1 - fillAmount_ : 0, to = from + fillAmount_;
    if (fillMethod_ == FillMethod::Radial) {
        // A sector spans at most half a turn, so the fill is split there: 0.7 gives 0 to 0.5 and
        // 0.5 to 0.7.
        AddSector(quad, area.Center(), from, std::min(to, 0.5f), mesh);
        AddSector(quad, area.Center(), std::max(from, 0.5f), to, mesh);
        return;
    }
    const int axis = fillMethod_ == FillMethod::Vertical ? 1 : 0;
    Vector2 min = area.Min(), max = area.Max();
    // Only the chosen axis is narrowed; a vertical fill grows from the minimum y unless reversed.
    min[axis] = area.Min()[axis] + area.Size()[axis] * from;
    max[axis] = area.Min()[axis] + area.Size()[axis] * to;
    mesh.AddClipped(quad, Rect::MinMax(min, max));
}

void Image::Describe(Type<Image>& type) {
    using Self = Image;
    type.Property("sprite", &Self::GetSprite, &Self::SetSprite, Stored | Script)
        .Property("imageType", &Self::GetImageType, &Self::SetImageType, Stored | Script)
        .Property("preserveAspect", &Self::PreservesAspect, &Self::SetPreserveAspect, Stored | Script)
        .Property("borderScale", &Self::BorderScale, &Self::SetBorderScale, Stored | Script)
        .Property("fillMethod", &Self::GetFillMethod, &Self::SetFillMethod, Stored | Script)
        .Property("fillAmount", &Self::FillAmount, &Self::SetFillAmount, Stored | Script)
        .Property("fillReversed", &Self::IsFillReversed, &Self::SetFillReversed, Stored | Script)
        .Method("SetNativeSize", &Self::SetNativeSize);
}

}  // namespace Vessa
