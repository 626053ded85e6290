/*
 * Keeps the resolution apart from the display's own size and converts the safe area between them.
 */
#include "engine/window/Screen.h"

#include "engine/reflect/Type.h"

namespace Vessa {

void Screen::SetResolution(int width, int height) {
    // At least 1, so the sizes that `SafeArea` divides by are never 0.
    width_ = Math::Clamp(width, 1, kMaxSize);
    height_ = Math::Clamp(height, 1, kMaxSize);
}

void Screen::SetDisplaySize(int width, int height) {
    SetResolution(width, height);
    // Taken after clamping, so both sizes start out equal.
    displaySize_ = Size();
}

Rect Screen::SafeArea() {
    // Written as a negation so that NaN, too, gives the whole screen.
    if (!(safeArea_.width > 0 && safeArea_.height > 0)) return Rect::MinMax({}, Size());
    // On a 1000 x 2000 display at a resolution of 500 x 1000, a top edge of 100 becomes 50.
    const Vector2 scale = {Size().x / displaySize_.x, Size().y / displaySize_.y};
    return Rect::MinMax(safeArea_.Min() * scale, safeArea_.Max() * scale);
}

void Screen::Describe(Type<Screen>& type) {
    type.Property("width", &Screen::Width)
        .Property("height", &Screen::Height)
        .Property("safeArea", &Screen::SafeArea)
        .Field("orientation", &Screen::orientation)
        .Field("dpi", &Screen::dpi, Script | ReadOnly)
        .Function("SetResolution", &Screen::SetResolution);
}

}  // namespace Vessa
