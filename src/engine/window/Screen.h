#pragma once

#include "engine/math/Geometry.h"
#include "engine/object/Ref.h"

namespace Vessa {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The picture that the user sees, with or without a window. Screen points are pixels from its lower left corner.
class Screen {
public:
    static constexpr int kMaxSize = 8192;

    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // Wishes for a host that has display modes to choose from; a refresh rate of 0 leaves it the choice.
    static inline bool fullScreen = true;
    static inline int preferredRefreshRate = 0;
    static inline float dpi = 160;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vector2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Draws at this size from now on, stretched over the display. Each side is kept between 1 and `kMaxSize`.
    static void SetResolution(int width, int height);

    /// The window's own size. The host or a test sets it, and the resolution with it.
    static Vector2 DisplaySize() { return displaySize_; }
    static void SetDisplaySize(int width, int height);

    /// The part that no notch covers, in screen points.
    static Rect SafeArea();
    /// In pixels of the display; all of it when the rectangle is empty.
    static void SetSafeArea(Rect area) { safeArea_ = area; }

    static void Describe(Type<Screen>& type);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline Vector2 displaySize_ = {1280, 720};
    static inline Rect safeArea_;
};

}  // namespace Vessa
