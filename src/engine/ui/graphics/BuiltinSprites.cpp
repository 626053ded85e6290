#include "engine/ui/graphics/BuiltinSprites.h"

#include <algorithm>

#include "engine/object/BuiltinAssets.h"
#include "engine/render/Sprite.h"

namespace Vessa {
namespace {

// Each shape has a square cell, with a clear margin that keeps its neighbours out of the smaller mipmaps.
constexpr int kCell = 128;
constexpr float kRadius = 56;
/// A shape's radius in canvas units.
constexpr float kNativeRadius = 16;

/// How much of a pixel lies within a shape whose edge is that far away, in radii; negative inside.
float Coverage(float distance) {
    return Math::Clamp01(0.5f - distance * kRadius);
}

float DistanceToLine(Vector2 point, Vector2 from, Vector2 to) {
    return Distance(point, Math::Lerp(from, to, Dot(point - from, to - from) / (to - from).SqrMagnitude()));
}

float BentStroke(Vector2 point, Vector2 from, Vector2 bend, Vector2 to) {
    constexpr float kHalfWidth = 0.15f;
    return Coverage(std::min(DistanceToLine(point, from, bend), DistanceToLine(point, bend, to)) - kHalfWidth);
}

// Each gives the alpha at a point between (-1, -1) and (1, 1).
float Disc(Vector2 point) {
    return Coverage(point.Magnitude() - 1);
}
float Halo(Vector2 point) {
    return std::pow(Math::Clamp01(1 - point.SqrMagnitude()), 3.0f);
}
float Checkmark(Vector2 point) {
    return BentStroke(point, {-0.7f, 0}, {-0.2f, -0.5f}, {0.7f, 0.5f});
}
float Arrow(Vector2 point) {
    return BentStroke(point, {-0.65f, 0.3f}, {0, -0.35f}, {0.65f, 0.3f});
}

constexpr float (*kShapes[])(Vector2) = {Disc, Halo, Checkmark, Arrow};

Ref<Texture2D> DrawShapes() {
    Picture picture = Picture::Filled(kCell * std::ssize(kShapes), kCell, TextureFormat::Alpha8, 0);
    const auto centered = [](int pixel) { return (static_cast<float>(pixel) - (kCell - 1) / 2.0f) / kRadius; };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float alpha = kShapes[x / kCell]({centered(x % kCell), centered(y)});
            picture.SetPixel(x, y, Color32::From(Color::white.WithAlpha(alpha)));
        }
    }
    auto texture = New<Texture2D>(std::move(picture), true);
    texture->SetFilterMode(FilterMode::Trilinear);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

void AddSprite(std::string name, float (*shape)(Vector2)) {
    const auto cell = static_cast<float>(std::ranges::find(kShapes, shape) - kShapes);
    BuiltinAssets::Add(std::move(name), [cell] {
        constexpr float kMargin = kCell / 2.0f - kRadius;
        return Sprite::Create(BuiltinAssets::Load<Texture2D>("UiShapes"),
                              {cell * kCell + kMargin, kMargin, 2 * kRadius, 2 * kRadius}, {0.5f, 0.5f},
                              Sprite::kDefaultPixelsPerUnit * kRadius / kNativeRadius,
                              {kRadius, kRadius, kRadius, kRadius});
    });
}

}  // namespace

void AddBuiltinSprites() {
    BuiltinAssets::Add("UiShapes", DrawShapes);
    AddSprite("Circle", Disc);
    AddSprite("RoundedPanel", Disc);
    AddSprite("Halo", Halo);
    AddSprite("Checkmark", Checkmark);
    AddSprite("Arrow", Arrow);
}

}  // namespace Vessa
