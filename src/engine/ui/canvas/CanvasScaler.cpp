/*
 * Works out a canvas's scale from its settings and the screen size, and keeps the result finite
 * and between the two limits. Settings are plain fields without setters, because
 * CanvasSystem::Update fits the root canvases in every frame.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"

namespace Vessa {
namespace {

constexpr float kSmallestScale = 0.01f;
constexpr float kLargestScale = 100;

// For a screen of 2560 x 720 and a reference of 1280 x 720 the ratios are 2 and 1: Expand gives 1,
// Shrink 2, and an even match about 1.41.
float Matched(Vector2 ratios, ScreenMatchMode mode, float match) {
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(ratios.x, ratios.y);
        case ScreenMatchMode::Shrink: return std::max(ratios.x, ratios.y);
        // A geometric blend: twice as wide and half as high cancel out.
        default: return std::pow(ratios.x, 1 - match) * std::pow(ratios.y, match);
    }
}

}  // namespace

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    float scale = scaleFactor;
    if (scaleMode == ScaleMode::ScaleWithScreenSize) {
        const Vector2 ratios{screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y};
        scale = Matched(ratios, screenMatchMode, Math::Clamp01(matchWidthOrHeight));
    }
    return Usable(scale);
}

// Clamping alone would let NaN through. A reference width of 0 matched by width gives infinity,
// and so 1; a scale of 0 gives 0.01.
float CanvasScaler::Usable(float scale) {
    return std::isfinite(scale) ? Math::Clamp(scale, kSmallestScale, kLargestScale) : 1;
}

void CanvasScaler::OnEnable() {
    TakeRole(&RectTransform::Roles::scaler);
    if (Canvas* canvas = GetRectTransform().roles.canvas) canvas->Fit();
}

void CanvasScaler::OnDisable() {
    LeaveRole(&RectTransform::Roles::scaler);
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    using Self = CanvasScaler;
    type.Requires<Canvas>()
        .Field("scaleMode", &Self::scaleMode, Stored | Script)
        .Field("scaleFactor", &Self::scaleFactor, Stored | Script)
        .Field("referenceResolution", &Self::referenceResolution, Stored | Script)
        .Field("screenMatchMode", &Self::screenMatchMode, Stored | Script)
        .Field("matchWidthOrHeight", &Self::matchWidthOrHeight, Stored | Script);
}

}  // namespace Vessa
