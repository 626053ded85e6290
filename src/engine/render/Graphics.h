#pragma once

#include "engine/gpu/Picture.h"
#include "engine/math/Geometry.h"
#include "engine/object/Ref.h"

namespace Vessa {

class Material;
class RenderTexture;
class Texture;

/// Drawing outside the cameras. An empty render texture stands for the screen.
///
/// Frames are drawn only while something shows them. Otherwise the graphics device is not even started, and a frame is
/// drawn when somebody reads it back.
class Graphics {
public:
    /// Draws `source` over `viewport`, a share of `destination`, with the first pass of `material`, which samples it as
    /// "_MainTex". Without a material it is copied.
    static void Blit(const Texture& source, const Ref<RenderTexture>& destination,
                     const Ref<Material>& material = nullptr, Rect viewport = {0, 0, 1, 1});

    /// Whether every frame is drawn. Opening a window sets it.
    static void SetContinuous(bool continuous);
    /// Draws the enabled cameras and the overlay now.
    static void DrawFrame();
    /// The screen as this frame shows it; opaque.
    static Picture ReadScreen();

    /// Scripts may also call `CountGpuObjects()`: the textures, meshes, programs and targets held now, to see that a
    /// long run does not pile them up.
    static void Describe(Type<Graphics>& type);
};

}  // namespace Vessa
