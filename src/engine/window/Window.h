#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace Vessa {

/// The desktop window and the GL context. The window feeds `Input` and `Screen`; closing it asks the application to
/// quit. It goes when the frame loop shuts down.
class Window {
public:
    /// At the screen's display size, before anything is drawn. Raises an `Error` when there is no display.
    static void Open(const std::string& title);
    /// Makes an OpenGL ES 3.0 context current: the window's, or without a window one that needs no display. Raises an
    /// `Error` when there is none to be had.
    static void CreateContext();

    /// In pixels.
    static Vector2 DrawableSize();
    static void SwapBuffers();
};

}  // namespace Vessa
