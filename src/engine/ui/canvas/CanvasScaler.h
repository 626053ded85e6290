#pragma once

#include "engine/ui/canvas/UiComponent.h"

namespace Vessa {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How a screen of another shape than the reference is fitted: by a blend of the two ratios, so that the canvas is
/// never smaller than the reference, or so that it is never larger.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Decides how many pixels a unit of its root canvas is. The canvas follows a change before the next frame is drawn.
class CanvasScaler : public UiComponent {
public:
    // Both are always finite and above zero.
    float ScaleFor(Vector2 screenSize) const;
    float ScaleInWorld() const { return Usable(scaleFactor); }

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// For a constant pixel size; on a canvas in the world, how finely its texts are drawn.
    float scaleFactor = 1;
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;

    static void Describe(Type<CanvasScaler>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static float Usable(float scale);
};

}  // namespace Vessa
