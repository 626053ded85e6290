#pragma once

#include "engine/Vocabulary.h"
#include "engine/window/Screen.h"

/// The switches of the module's additions to the renderer.
class KdxConfig {
public:
    static constexpr int defaultDepthBufferBits = 32;

    static inline int DefaultMaxScreenWidth = 1920;
    /// The width at which the UI is drawn.
    static inline int RuntimeUIWidth = 1920;
    /// The name under which the scene's colour target is known.
    static inline std::string GameSceneColorName = "_GameSceneColorTex";
    /// Whether overlay cameras draw at the UI's width instead of the scene's.
    static inline bool GameCameraScale = true;
    static inline bool postProcessEnabled = false;
    static inline bool shadowEnabled = true;

    /// Height over width.
    static float AspectRatio() { return Screen::Size().y / Screen::Size().x; }
    static int GetHeight(int width) { return Math::ToInt(AspectRatio() * static_cast<float>(width)); }
};
